import { beforeEach, describe, expect, it } from "vitest";
import {
  boundedHistory,
  chatHistoryKey,
  clearChatHistoriesOf,
  readChatHistory,
  STORED_BYTES_MAX,
  writeChatHistory,
} from "./chat-history";
import type { RecordingChatMessage } from "../types";

const at = (n: number) => new Date(Date.UTC(2026, 0, 1, 0, n));
function exchange(n: number, answer = `answer ${n}`): RecordingChatMessage[] {
  return [
    {
      id: `user-${n}`,
      sessionId: "",
      role: "user",
      content: `q ${n}`,
      createdAt: at(n),
      updatedAt: at(n),
    },
    {
      id: `assistant-${n}`,
      sessionId: "",
      role: "assistant",
      content: answer,
      createdAt: at(n),
      updatedAt: at(n),
    },
  ];
}
const exchanges = (count: number, answer?: (n: number) => string) =>
  Array.from({ length: count }, (_, n) => exchange(n, answer?.(n))).flat();
const questions = (list: RecordingChatMessage[]) =>
  list.filter((m) => m.role === "user").map((m) => m.content);

beforeEach(() => localStorage.clear());

describe("the stored shared chat", () => {
  it("has a key only with both a token and a recording", () => {
    expect(chatHistoryKey("tok", "rec")).toBe("murvel_ephemeral_chat_tok_rec");
    expect(chatHistoryKey("", "rec")).toBeNull();
    expect(chatHistoryKey("tok", "")).toBeNull();
  });

  it.each([
    ["under both bounds", exchanges(3), ["q 0", "q 1", "q 2"]],
    [
      "more than 100 messages: the oldest exchanges go",
      exchanges(52),
      Array.from({ length: 50 }, (_, n) => `q ${n + 2}`),
    ],
    [
      "more than 256 KiB: whole exchanges go, newest kept",
      exchanges(4, (n) => "x".repeat(n === 3 ? 10 : 100 * 1024)),
      ["q 1", "q 2", "q 3"],
    ],
    ["one exchange larger than the bound", exchanges(1, () => "y".repeat(STORED_BYTES_MAX)), []],
    [
      "a streaming answer and an answer without its question",
      [exchange(0)[1]!, ...exchange(1), { ...exchange(2)[1]!, isStreaming: true }],
      ["q 1"],
    ],
  ])("keeps the newest part: %s", (_, list, kept) => {
    const bounded = boundedHistory(list);
    expect(questions(bounded)).toEqual(kept);
    expect(bounded[0]?.role ?? "user").toBe("user");
  });

  it("reads back what it wrote, with its times as dates", () => {
    const key = chatHistoryKey("tok", "rec");
    writeChatHistory(key, exchanges(2));
    const read = readChatHistory(key);
    expect(read).toEqual(exchanges(2));
    expect(read[0]?.createdAt).toBeInstanceOf(Date);
  });

  it.each([["not json"], ['{"a":1}'], ['[{"role":"system","content":"x"}, 3]']])(
    "reads %s as an empty chat",
    (stored) => {
      localStorage.setItem("murvel_ephemeral_chat_tok_rec", stored);
      expect(readChatHistory("murvel_ephemeral_chat_tok_rec")).toEqual([]);
    },
  );

  it.each<[string, string[]]>([
    ["gone", ["murvel_ephemeral_chat_gone_x_rec-1", "murvel_ephemeral_chat_kept_rec-1"]],
    // A token holding "_" is matched whole, and a token it begins with keeps its own keys.
    [
      "gone_x",
      [
        "murvel_ephemeral_chat_gone_rec-1",
        "murvel_ephemeral_chat_gone_rec-2",
        "murvel_ephemeral_chat_kept_rec-1",
      ],
    ],
  ])("the end of link %s removes its conversations and keeps every other", (ended, kept) => {
    for (const [token, recording] of [
      ["gone", "rec-1"],
      ["gone", "rec-2"],
      ["gone_x", "rec-1"],
      ["kept", "rec-1"],
    ] as const) {
      writeChatHistory(chatHistoryKey(token, recording), exchanges(1));
    }
    localStorage.setItem("hasCompletedOnboarding", "true");
    clearChatHistoriesOf(ended);
    expect(Object.keys(localStorage).sort()).toEqual(["hasCompletedOnboarding", ...kept].sort());
  });
});
