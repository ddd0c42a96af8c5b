import { describe, expect, it } from "vitest";
import { normalizeActionItem, normalizeActionItems } from "./action-items";
import { summaryToBlocks } from "./summary-blocks";
import { normalizeTranscriptSegments } from "../../../shared/recording-content/transcript-segments";

// Frozen all the way down: a normaliser that writes into its input throws in strict mode.
function deepFreeze<T>(value: T): T {
  if (typeof value === "object" && value !== null) {
    Object.values(value).forEach(deepFreeze);
    Object.freeze(value);
  }
  return value;
}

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

describe("normalizeActionItems", () => {
  it.each([
    ["nothing", undefined, []],
    [
      "text lines",
      "First\n\n  Second  \n",
      [
        { id: "text-0", title: "First", children: [] },
        { id: "text-1", title: "Second", children: [] },
      ],
    ],
    [
      "a list with failures dropped",
      ["Call Bob", 7, { id: "x", task: "Send deck" }],
      [
        { id: "array-0", title: "Call Bob", children: [] },
        { id: "x", title: "Send deck", children: [] },
      ],
    ],
    [
      "a container",
      { actionItems: [{ title: "T" }] },
      [{ id: "container-0", title: "T", children: [] }],
    ],
    [
      "a keyed object",
      { a: { title: "A" }, b: "skipped", c: { title: "C" } },
      [
        { id: "object-0", title: "A", children: [] },
        { id: "object-1", title: "C", children: [] },
      ],
    ],
  ])("%s", (_name, input, items) => {
    expect(normalizeActionItems(deepFreeze(input))).toEqual(items);
  });
});

describe("normalizeActionItem", () => {
  it.each([
    [
      "an email payload makes a plain task a draft with the cleaned body as preview",
      {
        task: "Follow up",
        payload: { email: { subject: "Hi", body: "  Line one \n\n line two  " } },
      },
      { title: "Follow up", actionType: "draft_email", preview: "Line one\nline two" },
    ],
    [
      "a message in the metadata payload",
      { title: "Ping", type: "TODO", metadata: { payload: { message: { body: "Hey" } } } },
      { actionType: "send_message", preview: "Hey" },
    ],
    [
      "a declared kind other than the plain ones stays",
      { title: "Book", actionType: "Calendar_Event", payload: { email: { body: "b" } } },
      { actionType: "calendar_event", preview: "b" },
    ],
    [
      "a preview equal to the title is dropped",
      { title: "Send recap", type: "email", description: "  send RECAP " },
      { actionType: "email", description: "  send RECAP ", preview: undefined },
    ],
    [
      "owner, due date and status from their alternative fields",
      { title: "T", assignee: "Ana", deadline: "2024-03-01", status: "open", owner: 3 },
      { owner: "Ana", dueDate: "2024-03-01", status: "open" },
    ],
    [
      "a non-message item gets no preview from its context",
      { title: "T", context: "why" },
      { preview: undefined },
    ],
  ])("%s", (_name, raw, expected) => {
    const item = normalizeActionItem(deepFreeze(raw), "f") as unknown as Record<string, unknown>;
    const picked = Object.fromEntries(Object.keys(expected).map((key) => [key, item[key]]));
    expect(picked).toEqual(expected);
  });

  it("gives children fallback ids from their position and drops a missing title", () => {
    const item = normalizeActionItem(
      deepFreeze({
        title: "Parent",
        children: ["Child text", { text: "Child object" }, { nope: 1 }],
      }),
      "p",
    );
    expect(item?.id).toBe("p");
    expect(item?.children.map((c) => [c.id, c.title])).toEqual([
      ["p-0", "Child text"],
      ["p-1", "Child object"],
    ]);
    expect(normalizeActionItem({ title: 5 }, "x")).toBeNull();
    expect(normalizeActionItem("   ", "x")).toBeNull();
  });
});

describe("normalizeTranscriptSegments", () => {
  it("keeps every field, falls back to originalText and keeps server positions", () => {
    const segments = deepFreeze({
      segments: [
        { originalText: "Hi", speaker: "SPEAKER_00" },
        { start: 1 },
        { text: "", originalText: "  " },
        { text: "Bye", id: "s9" },
        { text: "", originalText: "Yo" },
      ],
    });
    expect(normalizeTranscriptSegments(segments)).toEqual([
      { id: "segment-0", text: "Hi", originalText: "Hi", speaker: "SPEAKER_00", rawIndex: 0 },
      { id: "s9", text: "Bye", rawIndex: 3 },
      { id: "segment-4", text: "Yo", originalText: "Yo", rawIndex: 4 },
    ]);
    expect(normalizeTranscriptSegments("a\n\n b ")).toEqual([
      { id: "segment-0", text: "a" },
      { id: "segment-1", text: "b" },
    ]);
    expect(normalizeTranscriptSegments(42)).toEqual([]);
  });
});
