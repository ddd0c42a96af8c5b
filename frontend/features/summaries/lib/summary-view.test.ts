import { describe, expect, it } from "vitest";
import { chooseSummaryView, templateNameOf } from "./summary-view";

const blocks = [{ type: "paragraph" as const, text: "b" }];

describe("chooseSummaryView", () => {
  it.each([
    [
      "no summary while processing",
      { summaryContent: null, generationState: "processing" },
      "waiting",
    ],
    [
      "no summary, recording still processing",
      { summaryContent: undefined, generationState: "empty", isGlobalProcessing: true },
      "waiting",
    ],
    ["no summary in error", { summaryContent: null, generationState: "error" }, "error"],
    ["no summary otherwise", { summaryContent: null, generationState: "ready" }, "empty"],
    [
      "error wins over content",
      { summaryContent: "text", generationState: "error", canEdit: true },
      "error",
    ],
    ["editable text", { summaryContent: "text", canEdit: true }, "editor:text"],
    [
      "editable markdown object",
      { summaryContent: { markdown: "# md" }, canEdit: true },
      "editor:# md",
    ],
    ["blank text cannot be edited", { summaryContent: "  ", canEdit: true }, "empty"],
    ["read-only text", { summaryContent: "text" }, "markdown:text"],
    [
      "blank markdown with blocks",
      { summaryContent: { markdown: " ", sections: [{}] }, summaryBlocks: blocks },
      "empty",
    ],
    ["content text", { summaryContent: { content: "c" } }, "markdown:c"],
    [
      "structured sections",
      { summaryContent: { sections: [{ title: "t" }] }, summaryBlocks: blocks },
      "blocks",
    ],
    ["an object without anything", { summaryContent: { x: 1 } }, "empty"],
  ])("%s", (_name, input, expected) => {
    const view = chooseSummaryView({
      summaryBlocks: [],
      generationState: "ready",
      isGlobalProcessing: false,
      canEdit: false,
      ...(input as object),
    } as unknown as Parameters<typeof chooseSummaryView>[0]);
    expect("text" in view ? `${view.kind}:${view.text}` : view.kind).toBe(expected);
  });
});

describe("templateNameOf", () => {
  it.each([
    [{ templateName: "Sales", themeName: "x", themeId: "auto_detect" }, "Sales"],
    [{ themeName: "Standup", themeId: "auto_detect" }, "Standup"],
    [{ themeId: "auto_detect" }, "Auto"],
    [{ theme_id: "t1" }, "Team sync"],
    [{ themeId: "unknown" }, "unknown"],
    [{}, undefined],
    [null, undefined],
  ])("%j gives %s", (settings, name) => {
    expect(templateNameOf(settings, [{ themeId: "t1", title: "Team sync" }])).toBe(name);
  });
});
