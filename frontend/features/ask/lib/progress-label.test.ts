import { describe, expect, it } from "vitest";
import type { AskToolInvocation } from "../types";
import { dateRangeText, invocationLabel, latestInvocation } from "./progress-label";

const call = (
  toolName: string,
  args: Record<string, unknown> = {},
  result?: unknown,
): AskToolInvocation => ({
  toolId: "t",
  toolName,
  arguments: args,
  ...(result === undefined ? {} : { result }),
});
const MAR5 = "2026-03-05T12:00:00Z";
const MAR9 = "2026-03-09T12:00:00Z";

describe("progress labels", () => {
  it.each<[AskToolInvocation, string]>([
    [call("search_conversations", { query: " budget " }), 'Searching conversations for "budget"'],
    [
      call("search_conversations", { tags: ["a", " ", "b"] }),
      'Searching conversations tagged "a", "b"',
    ],
    [
      call("search_conversations", { recordingDateAfter: MAR5 }),
      "Searching conversations since Mar 5, 2026",
    ],
    [call("search_conversations"), "Searching conversations"],
    [
      call("search_conversations_timerange", {
        recordingDateAfter: MAR5,
        recordingDateBefore: MAR9,
        tags: ["x"],
      }),
      'Searching full conversations from Mar 5, 2026 to Mar 9, 2026 tagged "x"',
    ],
    [
      call("search_conversations_timerange", { tags: ["x"] }),
      'Searching full conversations tagged "x"',
    ],
    [call("search_conversations_timerange"), "Searching full conversations by time range"],
    [
      call("search_action_items", { status: "open", dueBefore: MAR9 }),
      "Searching action items by status open, due before Mar 9, 2026",
    ],
    [call("search_actionitems", { query: "send" }), 'Searching action items for "send"'],
    [call("search_actionitems"), "Searching action items"],
    [
      call("get_conversation", {}, [
        { recordingTitle: "A" },
        { recordingTitle: "B" },
        { recordingTitle: "A" },
        { recordingTitle: "C" },
        { recordingTitle: "D" },
      ]),
      'Fetching "A", "B" + 2 more',
    ],
    [call("get_conversation", { recordingIds: ["1", " ", "2"] }), "Fetching 2 conversations"],
    [call("get_conversation", { recordingIds: ["1"] }), "Fetching 1 conversation"],
    [call("get_conversation"), "Fetching conversation details"],
    [call("web_search", { query: "rates" }), 'Searching the web for "rates"'],
    [call("web_search"), "Searching the web"],
    [call("update_user_profile"), "Looking this up..."],
  ])("%j reads %s", (invocation, label) => {
    expect(invocationLabel(invocation, "en-US")).toBe(label);
  });

  it.each([
    [MAR5, "not a date", "due", "due since Mar 5, 2026"],
    ["", MAR9, "", "before Mar 9, 2026"],
    ["x", "y", "due", ""],
  ])("range %s..%s", (start, end, prefix, text) => {
    expect(dateRangeText(start, end, prefix, "en-US")).toBe(text);
  });

  it("takes the invocation started last, else the last one", () => {
    const a = { ...call("a"), toolId: "a", startTime: "2026-01-02T00:00:00Z" };
    const b = { ...call("b"), toolId: "b", startTime: "2026-01-01T00:00:00Z" };
    const c = { ...call("c"), toolId: "c", startTime: "soon" };
    expect(latestInvocation([a, b, c])?.toolId).toBe("a");
    expect(latestInvocation([c, { ...c, toolId: "d" }])?.toolId).toBe("d");
  });
});
