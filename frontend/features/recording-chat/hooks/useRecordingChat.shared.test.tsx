import { act, renderHook, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { chatHistoryKey, readChatHistory } from "../lib/chat-history";
import { useRecordingChat } from "./useRecordingChat";

// Each request: its body, and the answer the test gives (a status with JSON, or SSE lines).
const sent = vi.hoisted(() => [] as { url: string; body: Record<string, unknown> }[]);
const answers = vi.hoisted(() => [] as (Response | (() => Response))[]);
vi.mock("../../ask", async (importOriginal) => ({
  ...(await importOriginal<Record<string, unknown>>()),
  streamTransport: (url: string, init: RequestInit) => {
    sent.push({ url, body: JSON.parse(String(init.body)) as Record<string, unknown> });
    const next = answers.shift();
    return Promise.resolve(typeof next === "function" ? next() : next);
  },
}));

const sse = (...lines: string[]) =>
  new Response(lines.map((line) => `${line}\n`).join(""), {
    headers: { "Content-Type": "text/event-stream" },
  });
const data = (payload: object) => `data: ${JSON.stringify(payload)}`;
const answer = (text: string, id = "srv-1") =>
  sse(
    data({ type: "connected" }),
    data({ type: "message_id", messageId: id }),
    data({ type: "chunk", content: text }),
    data({ type: "completed" }),
  );

const KEY = chatHistoryKey("tok", "rec-1")!;

async function chat() {
  const hook = renderHook(() => useRecordingChat({ recordingId: "rec-1", shareToken: "tok" }));
  await waitFor(() => expect(hook.result.current.isLoadingMessages).toBe(false));
  return hook;
}

async function ask(result: Awaited<ReturnType<typeof chat>>["result"], text: string) {
  await act(async () => result.current.sendMessage(text));
  await waitFor(() => expect(result.current.isStreaming).toBe(false));
}

beforeEach(() => {
  sent.length = 0;
  answers.length = 0;
  localStorage.clear();
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  vi.spyOn(console, "debug").mockImplementation(() => undefined);
});

describe("the chat about a shared recording", () => {
  it("sends the earlier exchanges with each question and keeps the chat across a reload", async () => {
    answers.push(
      answer("First answer", "a1"),
      answer("Second answer", "a2"),
      answer("Third", "a3"),
    );
    const { result, unmount } = await chat();
    await ask(result, "  one ");
    await ask(result, "two");
    await ask(result, "three");

    expect(sent.map((s) => s.body.history)).toEqual([
      [],
      [
        { role: "user", content: "one" },
        { role: "assistant", content: "First answer" },
      ],
      [
        { role: "user", content: "one" },
        { role: "assistant", content: "First answer" },
        { role: "user", content: "two" },
        { role: "assistant", content: "Second answer" },
      ],
    ]);
    expect(sent[0]).toEqual({
      url: expect.stringMatching(/\/api\/v1\/chat\/ephemeral\/message\/stream\/shared$/) as unknown,
      body: {
        recordingId: "rec-1",
        message: "one",
        shareToken: "tok",
        history: [],
        language: "English (US)",
      },
    });
    expect(result.current.messages.map((m) => m.id).filter((id) => id.startsWith("a"))).toEqual([
      "a1",
      "a2",
      "a3",
    ]);
    unmount();

    expect(readChatHistory(KEY).map((m) => m.content)).toEqual([
      "one",
      "First answer",
      "two",
      "Second answer",
      "three",
      "Third",
    ]);
    const again = await chat();
    expect(again.result.current.messages.map((m) => m.content)).toHaveLength(6);
    expect(again.result.current.messages[0]?.createdAt).toBeInstanceOf(Date);
  });

  it.each([
    [
      "an error event",
      sse(data({ type: "error", error: "Share expired" })),
      "Share expired",
      "Share expired",
    ],
    // Left as it was, this answer would show its typing dots for ever.
    [
      "a body that ends with nothing said",
      sse(data({ type: "connected" })),
      "Failed to finish this reply.",
      "Failed to finish this reply.",
    ],
    [
      "a refused request",
      new Response(JSON.stringify({ error: "Invalid share token" }), { status: 401 }),
      "Invalid share token",
      "Something went wrong while talking to Murvel.",
    ],
    [
      "a refusal without a JSON body",
      new Response("nope", { status: 502 }),
      "Streaming request failed: 502",
      "Something went wrong while talking to Murvel.",
    ],
  ])("%s closes the answer as failed", async (_, response, answerError, hookError) => {
    answers.push(response);
    const { result } = await chat();
    await ask(result, "hello");
    const last = result.current.messages.at(-1)!;
    expect(last).toMatchObject({ role: "assistant", isStreaming: false, error: answerError });
    expect(result.current.error).toBe(hookError);
    expect(readChatHistory(KEY)).toEqual([]);
  });

  it("finishes an answer that ends after some text without a verdict, under the announced id", async () => {
    answers.push(
      sse(
        data({ type: "message_id", messageId: "m-9" }),
        data({ type: "chunk", content: "Partial" }),
      ),
    );
    const { result } = await chat();
    await ask(result, "hello");
    expect(result.current.messages.at(-1)).toMatchObject({
      id: "m-9",
      content: "Partial",
      isStreaming: false,
    });
    expect(result.current.error).toBeNull();
  });

  it("offers follow-ups to the newest answer", async () => {
    answers.push(answer("The deadline moved after the decision."));
    const { result } = await chat();
    expect(result.current.suggestions).toEqual([
      "What were the key decisions made?",
      "Summarize the action items",
      "What topics were discussed?",
    ]);
    await ask(result, "what changed?");
    expect(result.current.suggestions).toEqual([
      "What was the rationale?",
      "Were alternatives considered?",
      "What are the key milestones?",
    ]);
  });
});
