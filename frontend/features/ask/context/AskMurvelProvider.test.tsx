import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { StreamAskMessageArgs } from "../api/stream-ask-message";
import type { AskMessage, AskSession } from "../types";
import { AskMurvelProvider } from "./AskMurvelProvider";
import { useAskMurvelContext } from "./ask-murvel-context";

const api = vi.hoisted(() => ({
  fetchAskSessions: vi.fn(),
  fetchAskMessages: vi.fn(),
  renameAskSession: vi.fn(),
  deleteAskSession: vi.fn(),
  submitAskMessageFeedback: vi.fn(),
  streamAskMessage: vi.fn(),
  toastError: vi.fn(),
}));
vi.mock("../api/ask-sessions", async (original) => ({
  ...(await original<object>()),
  fetchAskSessions: api.fetchAskSessions,
  fetchAskMessages: api.fetchAskMessages,
  renameAskSession: api.renameAskSession,
  deleteAskSession: api.deleteAskSession,
  submitAskMessageFeedback: api.submitAskMessageFeedback,
}));
vi.mock("../api/stream-ask", () => ({ streamAskMessage: api.streamAskMessage }));
vi.mock("../../../shared/lib/toasts", () => ({ toastError: api.toastError }));

const session = (id: string, hour = 1): AskSession => ({
  id,
  title: `Chat ${id}`,
  createdAt: `2026-01-01T0${hour}:00:00.000Z`,
  updatedAt: `2026-01-01T0${hour}:00:00.000Z`,
  lastMessageAt: `2026-01-01T0${hour}:00:00.000Z`,
  lastMessagePreview: null,
  lastMessageRole: null,
});
const page = (sessions: AskSession[], hasMore = false) => ({
  sessions,
  pagination: { total: sessions.length, hasMore, nextOffset: sessions.length },
});
const message = (id: string, sessionId: string): AskMessage => ({
  id,
  sessionId,
  role: "user",
  content: id,
});

// A stream the test drives: its callbacks, its signal and how it ends.
interface OpenStream {
  args: StreamAskMessageArgs;
  finish: () => void;
  fail: (error: unknown) => void;
}
let streams: OpenStream[];

const track = vi.fn();
function setup() {
  const wrapper = ({ children }: { children: ReactNode }) => (
    <AskMurvelProvider track={track}>{children}</AskMurvelProvider>
  );
  return renderHook(() => useAskMurvelContext(), { wrapper });
}
type Ask = ReturnType<typeof setup>["result"];

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
  vi.spyOn(console, "info").mockImplementation(() => undefined);
  streams = [];
  api.fetchAskSessions.mockResolvedValue(page([session("a", 2), session("b", 1)]));
  api.fetchAskMessages.mockImplementation((id: string) =>
    Promise.resolve([message(`${id}-1`, id)]),
  );
  api.renameAskSession.mockResolvedValue(undefined);
  api.deleteAskSession.mockResolvedValue(undefined);
  api.submitAskMessageFeedback.mockResolvedValue(undefined);
  api.streamAskMessage.mockImplementation(
    (args: StreamAskMessageArgs) =>
      new Promise<void>((resolve, reject) => {
        const stream = { args, finish: resolve, fail: reject };
        streams.push(stream);
        args.signal?.addEventListener("abort", () =>
          reject(new DOMException("aborted", "AbortError")),
        );
      }),
  );
});
afterEach(() => {
  vi.clearAllMocks();
  vi.useRealTimers();
});

const answer = (ask: Ask) => ask.current.messages.find((m) => m.role === "assistant");
const lastStream = () => {
  const stream = streams.at(-1);
  if (!stream) throw new Error("no stream opened");
  return stream;
};

async function loaded() {
  const hook = setup();
  act(() => hook.result.current.initializeIfNeeded());
  await waitFor(() => expect(hook.result.current.sessions).toHaveLength(2));
  return hook;
}

describe("AskMurvelProvider", () => {
  it("takes a new chat from temporary to linked to known without reloading it", async () => {
    const { result } = await loaded();
    let sending!: Promise<void>;
    act(() => void (sending = result.current.handleSendMessage("  What happened?  ")));
    const temporary = result.current.activeSessionId ?? "";
    expect(temporary).toMatch(/^session-\d+$/);
    expect(result.current.sessions[0]).toMatchObject({ id: temporary, title: "New Chat" });
    expect(result.current.messages.map((m) => [m.role, m.content, m.isStreaming])).toEqual([
      ["user", "What happened?", undefined],
      ["assistant", "", true],
    ]);

    const { callbacks } = lastStream().args;
    act(() => {
      callbacks.onSessionLinked?.("srv-1");
      callbacks.onTitleGenerated?.("srv-1", "Budget");
      callbacks.onChunk("Partial");
    });
    expect(result.current.activeSessionId).toBe("srv-1");
    expect(result.current.sessions[0]).toMatchObject({ id: "srv-1", title: "Budget" });
    expect(result.current.messages.every((m) => m.sessionId === "srv-1")).toBe(true);
    expect(answer(result)?.content).toBe("Partial");

    // A second question while this one streams is ignored.
    await act(() => result.current.handleSendMessage("again"));
    expect(streams).toHaveLength(1);

    act(() => callbacks.onCompleted?.({ messageId: "m-9" }));
    await act(async () => {
      lastStream().finish();
      await sending;
    });
    expect(answer(result)).toMatchObject({ id: "m-9", content: "Partial", isStreaming: false });
    expect(result.current.isStreaming).toBe(false);
    expect(result.current.sessions[0]).toMatchObject({
      id: "srv-1",
      lastMessagePreview: "Partial",
      lastMessageRole: "assistant",
    });
    expect(api.fetchAskMessages).not.toHaveBeenCalled();
    expect(track).toHaveBeenCalledWith(
      "ask_murvel_streaming_completed",
      expect.objectContaining({ session_id: "srv-1", context_scope: "global" }),
    );
  });

  // No answer is left streaming, whichever way it stops.
  it.each<[string, (ask: Ask, stream: OpenStream) => void, Partial<AskMessage> | null, object]>([
    [
      "a failure before any event",
      (_, s) => s.fail(new Error("Streaming request failed")),
      { content: "", error: "Something went wrong while talking to Murvel.", isStreaming: false },
      { chatError: "Something went wrong while talking to Murvel." },
    ],
    [
      "an error event of the token limit",
      (_, s) => {
        s.args.callbacks.onError?.({ code: "TOKEN_LIMIT_EXCEEDED", message: "Too long", limit: 5 });
        s.finish();
      },
      { error: "Too long", isStreaming: false },
      {
        chatError: null,
        tokenLimitError: { code: "TOKEN_LIMIT_EXCEEDED", message: "Too long", limit: 5 },
      },
    ],
    [
      "Stop before the first chunk",
      (ask) => ask.current.abortStreaming(),
      null,
      { chatError: null },
    ],
    [
      "Stop after the first chunk",
      (ask, s) => {
        s.args.callbacks.onChunk("Half an ans");
        ask.current.abortStreaming();
      },
      { content: "Half an ans", isStreaming: false },
      { chatError: null },
    ],
    [
      "a body that ends without a completed event",
      (_, s) => {
        s.args.callbacks.onChunk("All");
        s.args.callbacks.onCompleted?.({ messageId: undefined });
        s.finish();
      },
      { content: "All", isStreaming: false },
      { chatError: null },
    ],
  ])("leaves nothing streaming after %s", async (_, stop, expected, state) => {
    const { result } = await loaded();
    let sending!: Promise<void>;
    act(() => void (sending = result.current.handleSendMessage("q")));
    await act(async () => {
      stop(result, lastStream());
      await sending;
    });
    expect(result.current.isStreaming).toBe(false);
    const reply = answer(result);
    if (expected === null) expect(reply).toBeUndefined();
    else expect(reply).toMatchObject(expected);
    expect(result.current).toMatchObject(state);
    expect(result.current.messages.some((m) => m.isStreaming)).toBe(false);
  });

  it("aborts the answer of one chat when another is opened", async () => {
    const { result } = await loaded();
    act(() => result.current.setActiveSessionId("a"));
    await waitFor(() => expect(result.current.messages).toHaveLength(1));
    act(() => void result.current.handleSendMessage("q"));
    const { signal } = lastStream().args;
    act(() => result.current.setActiveSessionId("b"));
    expect(signal?.aborted).toBe(true);
    await waitFor(() => expect(result.current.messages.map((m) => m.id)).toEqual(["b-1"]));
    expect(result.current.isStreaming).toBe(false);
  });

  it("retries a list load after 400 and 800 ms, then keeps the cached list with the retry text", async () => {
    vi.useFakeTimers();
    api.fetchAskSessions.mockRejectedValue(new Error("offline"));
    const { result } = setup();
    act(() => result.current.initializeIfNeeded());
    await act(() => vi.advanceTimersByTimeAsync(399));
    expect(api.fetchAskSessions).toHaveBeenCalledTimes(1);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(api.fetchAskSessions).toHaveBeenCalledTimes(2);
    await act(() => vi.advanceTimersByTimeAsync(799));
    expect(api.fetchAskSessions).toHaveBeenCalledTimes(2);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(api.fetchAskSessions).toHaveBeenCalledTimes(3);
    expect(result.current.sessionsError).toBe("Unable to load conversations. Tap to retry.");
    expect(api.toastError).toHaveBeenCalledWith("Unable to load conversations");
    expect(result.current.sessionsLoading).toBe(false);
  });

  it("keeps a chat the route named when the list does not hold it", async () => {
    const { result } = await loaded();
    act(() => result.current.setActiveSessionId("ask-120"));
    await waitFor(() => expect(result.current.messages.map((m) => m.id)).toEqual(["ask-120-1"]));
    await act(() => result.current.refreshSessions());
    expect(result.current.activeSessionId).toBe("ask-120");
    expect(result.current.messages).toHaveLength(1);
  });

  it("keeps a new chat and its answer through a refresh mid-answer", async () => {
    const { result } = await loaded();
    act(() => void result.current.handleSendMessage("q"));
    act(() => lastStream().args.callbacks.onChunk("so far"));
    const temporary = result.current.activeSessionId;
    await act(() => result.current.refreshSessions());
    expect(result.current.activeSessionId).toBe(temporary);
    expect(result.current.sessions.map((s) => s.id)).toContain(temporary);
    expect(answer(result)?.content).toBe("so far");
  });

  it.each([
    ["rename", async (ask: Ask) => ask.current.handleRenameSession("a", " New name ")],
    ["delete", async (ask: Ask) => ask.current.handleDeleteSession("a")],
  ])("puts everything back when the server refuses a %s", async (kind, act_) => {
    api.renameAskSession.mockRejectedValue(new Error("500"));
    api.deleteAskSession.mockRejectedValue(new Error("500"));
    const { result } = await loaded();
    act(() => result.current.setActiveSessionId("a"));
    await waitFor(() => expect(result.current.messages).toHaveLength(1));
    vi.useFakeTimers({ toFake: ["setTimeout"] });
    let outcome: unknown;
    await act(async () => {
      const running = act_(result).then((value) => (outcome = value));
      await vi.advanceTimersByTimeAsync(2_000);
      await running;
    });
    expect(result.current.sessions.map((s) => [s.id, s.title])).toEqual([
      ["a", "Chat a"],
      ["b", "Chat b"],
    ]);
    expect(result.current.activeSessionId).toBe("a");
    if (kind === "rename") {
      expect(outcome).toBe(false);
      expect(api.renameAskSession).toHaveBeenCalledTimes(3);
      expect(api.toastError).toHaveBeenCalledWith("Unable to rename this conversation");
    } else {
      expect(api.deleteAskSession).toHaveBeenCalledTimes(1);
      expect(result.current.chatError).toBe("Unable to delete this conversation.");
    }
  });

  it.each([
    ["", false, "Chat name cannot be empty."],
    ["Chat a", true, null],
  ])("renaming to %j sends nothing and answers %s", async (title, expected, toast) => {
    const { result } = await loaded();
    expect(await result.current.handleRenameSession("a", title)).toBe(expected);
    expect(api.renameAskSession).not.toHaveBeenCalled();
    if (toast) expect(api.toastError).toHaveBeenCalledWith(toast);
  });

  it("deleting the open chat opens the remaining chat updated last", async () => {
    api.fetchAskSessions.mockResolvedValue(
      page([session("a", 3), session("b", 2), session("c", 1)]),
    );
    const hook = setup();
    act(() => hook.result.current.initializeIfNeeded());
    await waitFor(() => expect(hook.result.current.sessions).toHaveLength(3));
    act(() => hook.result.current.setActiveSessionId("a"));
    await act(() => hook.result.current.handleDeleteSession("a"));
    expect(hook.result.current.activeSessionId).toBe("b");
    expect(hook.result.current.sessions.map((s) => s.id)).toEqual(["b", "c"]);
  });

  it.each([
    ["all_time", undefined],
    ["last_week", { dateFrom: "2026-02-22T12:00:00.000Z", dateTo: "2026-03-01T12:00:00.000Z" }],
    ["last_year", { dateFrom: "2025-03-01T12:00:00.000Z", dateTo: "2026-03-01T12:00:00.000Z" }],
  ] as const)("sends the %s window as %j", async (filter, filters) => {
    vi.useFakeTimers({ now: new Date("2026-03-01T12:00:00.000Z"), toFake: ["Date"] });
    const { result } = await loaded();
    act(() => result.current.setDateFilter(filter));
    act(() => void result.current.handleSendMessage("q"));
    expect(lastStream().args.filters).toEqual(filters);
  });

  it("forgets everything at sign-out and loads the list again on the next visit", async () => {
    const { result } = await loaded();
    act(() => result.current.setActiveSessionId("a"));
    act(() => void result.current.handleSendMessage("q"));
    const { signal } = lastStream().args;
    act(() => void window.dispatchEvent(new Event("murvel-auth-logout")));
    expect(signal?.aborted).toBe(true);
    expect(result.current).toMatchObject({
      sessions: [],
      activeSessionId: null,
      messages: [],
      isStreaming: false,
    });
    act(() => result.current.initializeIfNeeded());
    await waitFor(() => expect(result.current.sessions).toHaveLength(2));
    expect(api.fetchAskSessions).toHaveBeenCalledTimes(2);
  });

  it("puts a rating back when the server refuses it", async () => {
    api.submitAskMessageFeedback.mockRejectedValue(new Error("500"));
    const { result } = await loaded();
    act(() => result.current.setActiveSessionId("a"));
    await waitFor(() => expect(result.current.messages).toHaveLength(1));
    await act(() => result.current.handleMessageFeedback("a-1", "thumbs_up"));
    expect(result.current.messages[0]?.feedback ?? null).toBeNull();
    expect(api.toastError).toHaveBeenCalledWith("Unable to send feedback");
  });
});
