import { describe, expect, it } from "vitest";
import {
  actionItems,
  speakerNames,
  summaryBlocks,
  summaryMarkdown,
  transcript,
} from "./documents.fixture";
import {
  actionItemsToText,
  formatDueDate,
  summaryToText,
  transcriptToMarkdown,
  transcriptToText,
} from "./text-documents";

const blocksOf = () => summaryBlocks;

describe("text documents", () => {
  it.each([
    ["summary.txt", () => summaryToText(summaryMarkdown, blocksOf)],
    ["summary-blocks.txt", () => summaryToText({ sections: [] }, blocksOf)],
    ["action-items.txt", () => actionItemsToText(actionItems, "Weekly sync")],
    ["transcription.txt", () => transcriptToText(transcript, speakerNames, "Weekly sync")],
    ["transcription.md", () => transcriptToMarkdown(transcript, speakerNames)],
  ])("%s matches its golden file", async (name, build) => {
    await expect(build()).toMatchFileSnapshot(`./goldens/${name}`);
  });

  it("writes the empty states", () => {
    expect(summaryToText(null, blocksOf)).toBe("Summary is not available yet.");
    expect(summaryToText({ markdown: "", content: "# Plan" }, blocksOf)).toBe("Plan");
    expect(actionItemsToText([], "Title")).toBe("No action items have been extracted yet.");
    expect(transcriptToText([], {})).toBe("Transcription is not available yet.");
    expect(transcriptToMarkdown([], {})).toBe(
      "# Transcription\n\nTranscription is not available yet.",
    );
  });

  it("writes due dates", () => {
    expect(formatDueDate("soon")).toBe("soon");
    expect(formatDueDate("2024-03-01T14:05:00Z")).toBe(
      new Date("2024-03-01T14:05:00Z").toLocaleString("en-US", {
        month: "short",
        day: "numeric",
        hour: "numeric",
        minute: "2-digit",
      }),
    );
  });
});
