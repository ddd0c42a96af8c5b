import { describe, expect, it } from "vitest";
import { actionItems, summaryBlocks, summaryMarkdown } from "./documents.fixture";
import {
  actionItemsToMarkdown,
  normalizeSummaryMarkdown,
  summaryToMarkdown,
} from "./markdown-documents";

const blocksOf = () => summaryBlocks;

describe("Markdown documents", () => {
  it.each([
    ["summary.md", () => summaryToMarkdown(summaryMarkdown, blocksOf, "Weekly sync")],
    ["action-items.md", () => actionItemsToMarkdown(actionItems, "Weekly sync")],
  ])("%s matches its golden file", async (name, build) => {
    await expect(build()).toMatchFileSnapshot(`./goldens/${name}`);
  });

  it("writes the empty state", () => {
    expect(actionItemsToMarkdown([])).toBe(
      "# Action Items\n\nNo action items have been extracted yet.",
    );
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
});
