import { describe, expect, it } from "vitest";
import { a, q } from "./test-helpers";
import { RECORDING_CHAT_SUGGESTIONS, shownSuggestions } from "./suggestions";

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
