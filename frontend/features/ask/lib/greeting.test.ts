import { describe, expect, it } from "vitest";
import { greetingText } from "./greeting";

describe("the Ask screen's greeting", () => {
  it.each([
    ["Hi, {Name}", null, "Hi"],
    ["Ready, {Name}?", "  ", "Ready?"],
    ["Ready, {Name}?", "Ana Lima", "Ready, Ana?"],
  ])("greets %s with %j as %s", (template, name, text) =>
    expect(greetingText(template, name)).toBe(text),
  );
});
