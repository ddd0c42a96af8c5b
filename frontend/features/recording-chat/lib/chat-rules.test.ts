import { describe, expect, it } from "vitest";
import type { RecordingChatMessage } from "../types";
import { RECORDING_CHAT_SUGGESTIONS, shownSuggestions } from "./suggestions";
import { REWRITE_PHRASE, rewriteRequestMessage, withoutRewriteExchanges } from "./summary-rewrite";

const at = new Date("2026-03-01T10:00:00Z");
const msg = (role: "user" | "assistant", content: string, id = `${role}-${content}`) =>
  ({ id, sessionId: "s", role, content, createdAt: at, updatedAt: at }) as RecordingChatMessage;
const q = (content: string) => msg("user", content);
const a = (content: string) => msg("assistant", content);
const rewriteQ = rewriteRequestMessage("Make it short", "# Notes");

describe("follow-up suggestions", () => {
  it.each([
    ["no messages and no server list", [], [], RECORDING_CHAT_SUGGESTIONS],
    ["no messages, the server's list", [], ["Who spoke most?"], ["Who spoke most?"]],
    ["an answer still empty", [q("x"), a("")], ["ignored"], RECORDING_CHAT_SUGGESTIONS],
    [
      "a task",
      [q("x"), a("Three Tasks remain")],
      [],
      ["What are the next steps?", "Who is responsible for these actions?"],
    ],
    [
      "a deadline and a decision",
      [q("x"), a("The DEADLINE moved after the decision")],
      [],
      ["What was the rationale?", "Were alternatives considered?", "What are the key milestones?"],
    ],
    [
      "nothing that matches",
      [q("x"), a("It was sunny")],
      [],
      ["Can you elaborate on that?", "What are the implications?", "Are there any concerns?"],
    ],
    [
      "the newest answer, not an earlier one",
      [q("x"), a("an action"), q("y"), a("It was sunny")],
      [],
      ["Can you elaborate on that?", "What are the implications?", "Are there any concerns?"],
    ],
  ])("%s", (_case, messages, server, expected) => {
    expect(shownSuggestions(messages, server)).toEqual(expected);
  });
});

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
