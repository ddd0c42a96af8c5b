import { describe, expect, it } from "vitest";
import { deepFreeze } from "../../../testing/deep-freeze";
import { normalizeActionItem, normalizeActionItems } from "./action-items";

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
