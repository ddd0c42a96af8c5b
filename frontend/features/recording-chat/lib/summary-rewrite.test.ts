import { describe, expect, it } from "vitest";
import type { RecordingChatMessage } from "../types";
import { a, q } from "./test-helpers";
import { REWRITE_PHRASE, rewriteRequestMessage, withoutRewriteExchanges } from "./summary-rewrite";

const rewriteQ = rewriteRequestMessage("Make it short", "# Notes");

describe("hiding rewrite exchanges", () => {
  const ids = (list: RecordingChatMessage[]) => list.map((m) => m.content.slice(0, 12));
  it.each([
    [
      "mid-chat",
      [q("one"), a("1"), q(rewriteQ), a("# New"), q("two"), a("2")],
      ["one", "1", "two", "2"],
    ],
    [
      "the phrase only in an answer",
      [q("one"), a(`say ${REWRITE_PHRASE}`)],
      ["one", `say ${REWRITE_PHRASE}`.slice(0, 12)],
    ],
    [
      "a rewrite question never answered, then a question",
      [q(rewriteQ), q("two"), a("2")],
      ["two", "2"],
    ],
    ["a rewrite question last", [q("one"), a("1"), q(rewriteQ)], ["one", "1"]],
  ])("%s", (_case, messages, kept) => {
    expect(ids(withoutRewriteExchanges(messages))).toEqual(kept);
  });
});

describe("the rewrite request", () => {
  it("wraps the instruction around the summary when there is one, with the hiding phrase", () => {
    expect(rewriteQ.startsWith("Here is my current summary:\n\n# Notes\n\nMake it short.")).toBe(
      true,
    );
    expect(rewriteQ.endsWith("using the same markdown formatting as the original.")).toBe(true);
    expect(rewriteQ).toContain(REWRITE_PHRASE);
  });
  it("is the instruction alone without a summary", () => {
    expect(rewriteRequestMessage("Make it short")).toBe("Make it short");
  });
});
