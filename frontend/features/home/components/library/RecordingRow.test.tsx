import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { RecordingListItem } from "../../../../shared/types/recording";
import { HighlightedTitle } from "./HighlightedTitle";
import { rowDetails } from "./RecordingRow";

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

describe("a row's small print", () => {
  const row = (fields: Partial<RecordingListItem>): RecordingListItem => ({
    id: "r",
    hasSummarization: false,
    ...fields,
  });
  const tag = (name: string) => ({ id: name, name });

  it.each<[string, Partial<RecordingListItem>, string[]]>([
    [
      "time, length, first label and the count of the rest",
      { recordingAt: "2026-03-03T14:05:00Z", duration: 3900, tags: [tag("A"), tag("B"), tag("C")] },
      ["2:05 pm", "1 hr 5 min", "A +2"],
    ],
    [
      "the created time when never recorded; one label has no count",
      { createdAt: "2026-03-03T09:00:00Z", duration: 45, tags: [tag("A")] },
      ["9:00 am", "45 secs", "A"],
    ],
    [
      "no length for zero seconds",
      { recordingAt: "2026-03-03T00:30:00Z", duration: 0 },
      ["12:30 am"],
    ],
    ["nothing readable", { recordingAt: "soon", tags: null }, []],
  ])("%s", (_case, fields, parts) => {
    const zone = process.env.TZ;
    process.env.TZ = "UTC";
    try {
      expect(rowDetails(row(fields))).toEqual(parts);
    } finally {
      process.env.TZ = zone;
    }
  });
});
