import { describe, expect, it } from "vitest";
import { deepFreeze } from "../../../testing/deep-freeze";
import { summaryToBlocks } from "./summary-blocks";

describe("summaryToBlocks", () => {
  it.each([
    ["nothing", null, []],
    ["a number", 42, []],
    [
      "text split at blank lines",
      "A\n\n\nB\nC",
      [
        { type: "paragraph", text: "A" },
        { type: "paragraph", text: "B\nC" },
      ],
    ],
    [
      "markdown headings of one to three marks only",
      { markdown: "## Key points\n\nText\n\n#### Deep\n\n#NoSpace" },
      [
        { type: "heading", text: "Key points" },
        { type: "paragraph", text: "Text" },
        { type: "paragraph", text: "#### Deep" },
        { type: "paragraph", text: "#NoSpace" },
      ],
    ],
    [
      "sections with bullets and items",
      {
        sections: [
          {
            title: " Plan ",
            summary: "Body",
            bullets: ["a", 3, "b"],
            items: ["x", { title: "y" }, { other: 1 }],
          },
          { title: "  ", content: "" },
        ],
      },
      [
        { type: "heading", text: "Plan" },
        { type: "paragraph", text: "Body" },
        { type: "list", items: ["a", "b"] },
        { type: "list", items: ["x", "y"] },
      ],
    ],
    [
      "components by type",
      {
        components: [
          { type: "h2", text: "Head" },
          { type: "li-check", content: "Check" },
          { type: "ul", items: ["one", { text: "two" }, { x: 1 }] },
          { type: "quote", text: "Other" },
        ],
      },
      [
        { type: "heading", text: "Head" },
        { type: "paragraph", text: "Check" },
        { type: "list", items: ["one", "two"] },
        { type: "paragraph", text: "Other" },
      ],
    ],
    [
      "tldr, caption and content in that order, content unsplit",
      { content: "C1\n\nC2", caption: "Cap", tldr: "Short" },
      [
        { type: "paragraph", text: "Short" },
        { type: "paragraph", text: "Cap" },
        { type: "paragraph", text: "C1\n\nC2" },
      ],
    ],
    ["unknown fields give one raw block", { foo: 1 }, [{ type: "raw", text: '{\n  "foo": 1\n}' }]],
  ])("%s", (_name, input, blocks) => {
    expect(summaryToBlocks(deepFreeze(input))).toEqual(blocks);
  });
});
