import { act, configure, renderHook, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend } from "../../../testing/fake-backend";
import type { StreamRecordingChatArgs } from "../api/stream-recording-chat";
import { rewriteRequestMessage } from "../lib/summary-rewrite";
import {
  CHAT_START_FAILED,
  CHAT_STREAM_FAILED,
  REPLY_FAILED,
  useRecordingChat,
} from "./useRecordingChat";

configure({ asyncUtilTimeout: 5_000 });
vi.mock("../../../shared/api/requester", async () => ({
  networkRequester: (await import("../../../testing/fake-backend")).fakeBackend.requester,
}));

// Each stream is held open until the test plays its part.
const streams: { args: StreamRecordingChatArgs; finish: (outcome?: Error) => void }[] = [];
vi.mock("../api/stream-recording-chat", () => ({
  streamRecordingChatMessage: (args: StreamRecordingChatArgs) =>
    new Promise<void>((resolve, reject) => {
      streams.push({ args, finish: (outcome) => (outcome ? reject(outcome) : resolve()) });
      args.signal?.addEventListener("abort", () => resolve());
    }),
}));

const message = (id: string, role: string, content: string, minute: number) => ({
  id,
  sessionId: "s-1",
  role,
  content,
  createdAt: `2026-03-01T10:${String(minute).padStart(2, "0")}:00Z`,
});

function serve(recordingId: string, messages: unknown[] = []) {
  fakeBackend.on(`GET /api/v1/chat/session/${encodeURIComponent(recordingId)}`, {
    body: { session: { id: `s-${recordingId}` } },
  });
  fakeBackend.on(`GET /api/v1/chat/session/s-${encodeURIComponent(recordingId)}/messages`, {
    body: { messages },
  });
  fakeBackend.on(`GET /api/v1/chat/suggestions/${encodeURIComponent(recordingId)}`, {
    body: { suggestions: ["Server question?"] },
  });
}

const sessionGets = () =>
  fakeBackend.requests.filter((r) => /^\/api\/v1\/chat\/session\/[^/]+$/.test(r.path)).length;

async function openChat(recordingId = "rec-1") {
  const view = renderHook(
    (props: { id: string | null }) => useRecordingChat({ recordingId: props.id }),
    {
      initialProps: { id: recordingId as string | null },
    },
  );
  await waitFor(() => expect(view.result.current.isLoadingMessages).toBe(false));
  return view;
}

beforeEach(() => {
  fakeBackend.reset();
  streams.length = 0;
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

describe("opening a recording's chat", () => {
  it("loads the session then its messages by time, without stored rewrite exchanges", async () => {
    serve("rec 1/x", [
      message("m4", "assistant", "2", 4),
      message("m1", "user", "First?", 1),
      message("m3", "user", "Second?", 3),
      message("r1", "user", rewriteRequestMessage("Shorter", "# S"), 2),
      message("r2", "assistant", "# Shorter summary", 2),
      message("m2", "assistant", "1", 1),
    ]);
    const { result } = await openChat("rec 1/x");
    expect(result.current.session?.id).toBe("s-rec 1/x");
    expect(result.current.messages.map((m) => m.id)).toEqual(["m1", "m2", "m3", "m4"]);
    expect(fakeBackend.requests.map((r) => r.path)).toContain("/api/v1/chat/session/rec%201%2Fx");
  });

  it("shows the start failure and loads again on retry", async () => {
    fakeBackend.on("GET /api/v1/chat/session/rec-1", { status: 500, body: { error: "down" } });
    const { result } = await openChat();
    expect(result.current.error).toBe(CHAT_START_FAILED);
    serve("rec-1", [message("m1", "user", "Hi", 1)]);
    act(() => result.current.retry());
    await waitFor(() => expect(result.current.messages).toHaveLength(1));
    expect(result.current.error).toBeNull();
  });

  it("shows an empty chat when only the messages fail, with the server's suggestions", async () => {
    serve("rec-1");
    fakeBackend.on("GET /api/v1/chat/session/s-rec-1/messages", "drop");
    const { result } = await openChat();
    expect(result.current.error).toBeNull();
    await waitFor(() => expect(result.current.suggestions).toEqual(["Server question?"]));
  });

  it("opens each recording once and stops the answer of the one left", async () => {
    serve("rec-1");
    serve("rec-2");
    const view = await openChat();
    act(() => void view.result.current.sendMessage("Question?"));
    view.rerender({ id: "rec-1" });
    expect(sessionGets()).toBe(1);
    view.rerender({ id: "rec-2" });
    await waitFor(() => expect(view.result.current.session?.id).toBe("s-rec-2"));
    expect(streams[0]?.args.signal?.aborted).toBe(true);
    expect(view.result.current.messages).toEqual([]);
    expect(view.result.current.isStreaming).toBe(false);
    expect(sessionGets()).toBe(2);
  });
});

describe("asking", () => {
  it("streams the answer into the list and takes the server's id", async () => {
    serve("rec-1");
    const { result } = await openChat();
    act(() => result.current.setInputValue("  What was decided?  "));
    act(() => void result.current.sendMessage());
    expect(result.current.inputValue).toBe("");
    const { args } = streams[0]!;
    expect(args).toMatchObject({
      recordingId: "rec-1",
      message: "What was decided?",
      sessionId: "s-rec-1",
    });
    act(() => args.callbacks.onChunk("We agreed "));
    act(() => args.callbacks.onChunk("on a deadline."));
    act(() => args.callbacks.onCompleted({ messageId: "srv-1" }));
    await act(async () => streams[0]!.finish());
    const answer = result.current.messages[1]!;
    expect(answer).toMatchObject({
      id: "srv-1",
      content: "We agreed on a deadline.",
      isStreaming: false,
    });
    expect(result.current.isStreaming).toBe(false);
    expect(result.current.suggestions).toContain("What are the key milestones?");
  });

  it.each([
    [
      "an error event with text",
      (s: (typeof streams)[number]) => s.args.callbacks.onError({ message: "Quota reached" }),
      "Quota reached",
      "Quota reached",
    ],
    [
      "an error event without text",
      (s: (typeof streams)[number]) => s.args.callbacks.onError({ message: "" }),
      REPLY_FAILED,
      REPLY_FAILED,
    ],
    [
      "a request refused before its stream",
      (s: (typeof streams)[number]) => s.finish(new Error("Streaming request failed: 503")),
      "Streaming request failed: 503",
      CHAT_STREAM_FAILED,
    ],
    [
      "a failure without text",
      (s: (typeof streams)[number]) => s.finish(new Error("")),
      REPLY_FAILED,
      CHAT_STREAM_FAILED,
    ],
  ])("ends the answer as failed on %s", async (_case, fail, answerError, notice) => {
    serve("rec-1");
    const { result } = await openChat();
    act(() => void result.current.sendMessage("Why?"));
    await act(async () => {
      fail(streams[0]!);
      await Promise.resolve();
    });
    await waitFor(() => expect(result.current.messages[1]?.isStreaming).toBe(false));
    expect(result.current.messages[1]?.error).toBe(answerError);
    expect(result.current.error).toBe(notice);
  });

  it("stops the running answer, keeping what arrived, and ignores a send while one runs", async () => {
    serve("rec-1");
    const { result } = await openChat();
    act(() => void result.current.sendMessage("One?"));
    act(() => void result.current.sendMessage("Two?"));
    expect(streams).toHaveLength(1);
    act(() => streams[0]!.args.callbacks.onChunk("Partial"));
    act(() => result.current.abortStreaming());
    expect(streams[0]!.args.signal?.aborted).toBe(true);
    expect(result.current.isStreaming).toBe(false);
    expect(result.current.messages[1]).toMatchObject({ content: "Partial", isStreaming: false });
    expect(result.current.error).toBeNull();
  });

  it("says no recording is selected without one", async () => {
    const { result } = await openChat();
    const view = renderHook(() => useRecordingChat({ recordingId: null }));
    await act(() => view.result.current.sendMessage("Hi"));
    expect(view.result.current.error).toBe("No recording selected.");
    expect(result.current.messages).toEqual([]);
  });
});
