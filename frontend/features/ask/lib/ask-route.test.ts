import { describe, expect, it } from "vitest";
import { routeSessionId } from "./ask-route";

describe("the Ask screen's route", () => {
  it.each([
    ["/app/ask", null],
    ["/app/ask/c/ask-120", "ask-120"],
    ["/app/ask/c/a%2Fb", "a/b"],
    ["/app/ask/c/ask-1/more", undefined],
    ["/app/tasks", undefined],
  ])("path %s names chat %s", (path, id) => expect(routeSessionId(path)).toBe(id));
});
