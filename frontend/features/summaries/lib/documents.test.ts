import { describe, expect, it } from "vitest";
import {
  actionItems,
  speakerNames,
  summaryBlocks,
  summaryMarkdown,
  transcript,
} from "./documents.fixture";
import { bytesToBase64, exportFolderName, slugifyFileName } from "./export-names";
import {
  actionItemsToMarkdown,
  normalizeSummaryMarkdown,
  summaryToMarkdown,
} from "./markdown-documents";
import { markdownToPlainText, stripInlineMarkdown } from "./strip-markdown";
import {
  actionItemsToText,
  formatDueDate,
  summaryToText,
  transcriptToMarkdown,
  transcriptToText,
} from "./text-documents";

const blocksOf = () => summaryBlocks;

describe("text and Markdown documents", () => {
  it.each([
    ["summary.txt", () => summaryToText(summaryMarkdown, blocksOf)],
    ["summary-blocks.txt", () => summaryToText({ sections: [] }, blocksOf)],
    ["summary.md", () => summaryToMarkdown(summaryMarkdown, blocksOf, "Weekly sync")],
    ["action-items.txt", () => actionItemsToText(actionItems, "Weekly sync")],
    ["action-items.md", () => actionItemsToMarkdown(actionItems, "Weekly sync")],
    ["transcription.txt", () => transcriptToText(transcript, speakerNames, "Weekly sync")],
    ["transcription.md", () => transcriptToMarkdown(transcript, speakerNames)],
  ])("%s matches its golden file", async (name, build) => {
    await expect(build()).toMatchFileSnapshot(`./goldens/${name}`);
  });

  it("writes the empty states", () => {
    expect(summaryToText(null, blocksOf)).toBe("Summary is not available yet.");
    expect(summaryToText({ markdown: "", content: "# Plan" }, blocksOf)).toBe("Plan");
    expect(actionItemsToText([], "Title")).toBe("No action items have been extracted yet.");
    expect(actionItemsToMarkdown([])).toBe(
      "# Action Items\n\nNo action items have been extracted yet.",
    );
    expect(transcriptToText([], {})).toBe("Transcription is not available yet.");
    expect(transcriptToMarkdown([], {})).toBe(
      "# Transcription\n\nTranscription is not available yet.",
    );
  });

  it.each([
    ["### Plan", "Plan"],
    ["a\n---\nb", "a\n\nb"],
    ["**Ana** said *yes*", "Ana said yes"],
    ["- [x] done\n  * [ ] open", "• done\n  • open"],
    ["> quoted", "quoted"],
    ["![chart](a.png)", "chart"],
    ["a\n\n\n\n\nb", "a\n\nb"],
    ["snake_case_name and 2*3*4", "snake_case_name and 2*3*4"],
    ["3\\. Review \\| \\>", "3. Review | >"],
  ])("markdownToPlainText(%j)", (markdown, plain) => {
    expect(markdownToPlainText(markdown)).toBe(plain);
  });

  it.each([
    ["**bold** and *it* and _it_", "bold and it and it"],
    ["3\\. Review", "3. Review"],
    ["`code` $$x^2$$ $y$", "code x^2 y"],
    ["**a*b**", "a*b"],
  ])("stripInlineMarkdown(%j)", (text, stripped) => {
    expect(stripInlineMarkdown(text)).toBe(stripped);
  });

  it("normalises summary Markdown", () => {
    expect(normalizeSummaryMarkdown("# Own title\n**Decisions**", "Weekly sync")).toBe(
      "# Own title\n## Decisions",
    );
    expect(normalizeSummaryMarkdown("**Decisions**", "Weekly sync")).toBe(
      "# Weekly sync\n\n## Decisions",
    );
    expect(normalizeSummaryMarkdown("**Owner: Ana**\n2. Ship it")).toBe(
      "**Owner: Ana**\n• Ship it",
    );
  });

  it("names export files and folders", () => {
    expect(slugifyFileName("  Q3 Review: Budget!  ")).toBe("q3-review-budget");
    expect(slugifyFileName("会議")).toBe("recording-export");
    expect(exportFolderName({ id: "a1b2c3d4e5", title: "Standup" }, 2)).toBe("3_standup_a1b2c3");
    expect(exportFolderName({ id: "ab", title: null }, 0)).toBe("1_recording-1_ab");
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

  it("encodes long byte runs in base64 exactly", () => {
    const bytes = new Uint8Array(10_000).map((_, i) => (i * 37) % 256);
    expect(bytesToBase64(bytes)).toBe(Buffer.from(bytes).toString("base64"));
    expect(bytesToBase64(new Uint8Array([1, 2]))).toBe("AQI=");
  });
});
