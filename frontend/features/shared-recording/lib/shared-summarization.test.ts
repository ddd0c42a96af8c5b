import { describe, expect, it } from "vitest";
import { toSummarization } from "./shared-summarization";

describe("toSummarization", () => {
  it.each([
    [
      "a v2 summarization",
      {
        summarizationId: "s1",
        id: "ignored",
        processingStatus: "completed",
        v2Summary: { markdown: "# Notes" },
        v2ActionItems: [{ title: "Do it" }],
        v2MindMap: { root: "m" },
        speakerMindMap: { s: 1 },
        v2MindMapStatus: { status: "completed" },
      },
      {
        summarizationId: "s1",
        processingStatus: "completed",
        v2MindMapStatus: { status: "completed" },
        v2: {
          summary: { markdown: "# Notes" },
          actionItems: [{ title: "Do it" }],
          mindMap: { root: "m" },
          flowMindMap: { root: "m" },
          speakerMindMap: { s: 1 },
        },
      },
    ],
    [
      "plain action items and only an id",
      { id: "s2", summary: "Text", actionItems: [{ task: "Call Bo" }] },
      { summarizationId: "s2", summary: "Text", actionItems: [{ task: "Call Bo" }], v2: {} },
    ],
  ])("maps %s", (_, flat, expected) => {
    const mapped = JSON.parse(JSON.stringify(toSummarization(flat))) as unknown;
    expect(mapped).toEqual(expected);
  });

  it("gives nothing for no summarization", () => {
    expect(toSummarization(null)).toBeUndefined();
  });
});
