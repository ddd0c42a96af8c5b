import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { HighlightedTitle } from "./HighlightedTitle";

describe("the highlighted title", () => {
  const marks = (text: string, query: string) => {
    const { container } = render(<HighlightedTitle text={text} query={query} />);
    return {
      text: container.textContent,
      marked: [...container.querySelectorAll("mark")].map((m) => m.textContent),
      elements: container.querySelectorAll("*:not(mark)").length,
    };
  };

  it.each<[string, string, string, string[]]>([
    [
      "regular-expression characters are literal",
      "Budget (a+b) and (A+B)",
      "(a+b)",
      ["(a+b)", "(A+B)"],
    ],
    ["every occurrence, any case", "plan PLAN Plan", "plan", ["plan", "PLAN", "Plan"]],
    ["a blank query marks nothing", "plan", "   ", []],
    ["no occurrence marks nothing", "plan", "zzz", []],
    ["a dot is a dot", "v1.2 v132", "1.2", ["1.2"]],
  ])("%s", (_case, text, query, marked) => {
    const shown = marks(text, query);
    expect(shown.text).toBe(text);
    expect(shown.marked).toEqual(marked);
  });

  it("a title holding markup shows it as text, marked inside", () => {
    const title = '<img src=x onerror="alert(1)"><b>bold</b>';
    const shown = marks(title, "<b>");
    expect(shown.text).toBe(title);
    expect(shown.marked).toEqual(["<b>"]);
    expect(shown.elements).toBe(0);
  });
});
