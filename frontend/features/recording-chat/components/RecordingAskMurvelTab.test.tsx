import { act, fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { StreamRecordingChatArgs } from "../api/stream-recording-chat";
import type { RecordingChatState } from "../hooks/useRecordingChat";
import { RecordingAskMurvelTab, type RecordingAskMurvelTabProps } from "./RecordingAskMurvelTab";

const streams: { args: StreamRecordingChatArgs; finish: (failure?: Error) => void }[] = [];
vi.mock("../api/stream-recording-chat", () => ({
  streamRecordingChatMessage: (args: StreamRecordingChatArgs) =>
    new Promise<void>((resolve, reject) => {
      streams.push({ args, finish: (failure) => (failure ? reject(failure) : resolve()) });
      args.signal?.addEventListener("abort", () => resolve());
    }),
}));

function chatState(fields: Partial<RecordingChatState> = {}): RecordingChatState {
  return {
    session: null,
    messages: [],
    isLoadingSession: false,
    isLoadingMessages: false,
    isStreaming: false,
    error: null,
    suggestions: ["What were the key decisions made?", "Summarize the action items"],
    inputValue: "",
    setInputValue: vi.fn(),
    sendMessage: vi.fn(async () => undefined),
    abortStreaming: vi.fn(),
    retry: vi.fn(),
    ...fields,
  };
}

function panel(props: Partial<RecordingAskMurvelTabProps> = {}) {
  const handlers = {
    onRewriteGenerating: vi.fn(),
    onRewriteComplete: vi.fn(),
    onRewriteEnded: vi.fn(),
    onPrefillConsumed: vi.fn(),
    onExpandRequest: vi.fn(),
    onSendAndExpand: vi.fn(),
  };
  const all = { recordingId: "rec-1", chatState: chatState(), ...handlers, ...props };
  const view = render(<RecordingAskMurvelTab {...all} />);
  return {
    ...view,
    ...handlers,
    chat: all.chatState,
    rerenderWith: (more: Partial<RecordingAskMurvelTabProps>) =>
      view.rerender(<RecordingAskMurvelTab {...all} {...more} />),
  };
}

const send = () => fireEvent.click(screen.getByRole("button", { name: "Send message" }));
const stopButton = () => screen.getByRole("button", { name: "Stop generating response" });

beforeEach(() => {
  streams.length = 0;
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

describe("summary rewrites", () => {
  const rewriting = (more: Partial<RecordingAskMurvelTabProps> = {}) =>
    panel({
      isSummaryRewrite: true,
      onSummaryRewriteChange: vi.fn(),
      chatState: chatState({ inputValue: "Make it short" }),
      rewriteContext: "# Summary",
      ...more,
    });

  type Run = ReturnType<typeof rewriting>;
  const endings: [string, (run: Run) => Promise<void> | void, string][] = [
    [
      "a text",
      () => {
        const s = streams[0]!;
        s.args.callbacks.onChunk("# Short");
        s.args.callbacks.onChunk("er");
        s.args.callbacks.onCompleted({ messageId: "x" });
        s.finish();
      },
      "text:# Shorter",
    ],
    [
      "a blank text",
      () => {
        const s = streams[0]!;
        s.args.callbacks.onChunk("  \n");
        s.args.callbacks.onCompleted({ messageId: null });
        s.finish();
      },
      "blank",
    ],
    [
      "an error event",
      () => {
        const s = streams[0]!;
        s.args.callbacks.onError({ message: "Quota" });
        s.finish();
      },
      "failed",
    ],
    [
      "a dropped connection",
      () => {
        const s = streams[0]!;
        s.args.callbacks.onChunk("half");
        s.args.callbacks.onError({ message: "connection reset" });
        s.finish(new Error("connection reset"));
      },
      "failed",
    ],
    [
      "a refused request",
      () => streams[0]!.finish(new Error("Streaming request failed: 500")),
      "failed",
    ],
    ["Stop", () => fireEvent.click(stopButton()), "stopped"],
    ["the panel going away", ({ unmount }) => unmount(), "stopped"],
  ];

  it.each(endings)("end once on %s, handing back only a text", async (_case, end, outcome) => {
    const run = rewriting();
    send();
    expect(run.onRewriteGenerating).toHaveBeenCalledWith("Make it short");
    expect(run.chat.setInputValue).toHaveBeenCalledWith("");
    expect(streams[0]!.args).toMatchObject({ recordingId: "rec-1", ephemeral: true });
    expect(streams[0]!.args.sessionId).toBeUndefined();
    expect(streams[0]!.args.message).toMatch(
      /^Here is my current summary:\n\n# Summary\n\nMake it short\./,
    );
    await act(async () => {
      await end(run);
    });
    if (outcome.startsWith("text:")) {
      expect(run.onRewriteComplete).toHaveBeenCalledExactlyOnceWith(
        "Make it short",
        outcome.slice(5),
      );
      expect(run.onRewriteEnded).not.toHaveBeenCalled();
    } else {
      expect(run.onRewriteEnded).toHaveBeenCalledExactlyOnceWith("Make it short", outcome);
      expect(run.onRewriteComplete).not.toHaveBeenCalled();
    }
    expect(run.chat.sendMessage).not.toHaveBeenCalled();
  });

  it("sends the instruction alone without a summary, and Stop stops the rewrite, not the chat", async () => {
    const run = rewriting({ rewriteContext: undefined });
    send();
    expect(streams[0]!.args.message).toBe("Make it short");
    await act(async () => fireEvent.click(stopButton()));
    expect(streams[0]!.args.signal?.aborted).toBe(true);
    expect(run.chat.abortStreaming).not.toHaveBeenCalled();
  });
});

describe("the panel's input", () => {
  it("Stop stops the chat's answer when no rewrite runs", () => {
    const run = panel({ chatState: chatState({ isStreaming: true }) });
    fireEvent.click(stopButton());
    expect(run.chat.abortStreaming).toHaveBeenCalledOnce();
  });

  it.each([
    ["the session loads", { isLoadingSession: true }, {}],
    ["the messages load", { isLoadingMessages: true }, {}],
    ["the recording is processing", {}, { isRecordingProcessing: true }],
    ["the transcription is unavailable", {}, { isTranscriptionUnavailable: true }],
  ])("holds typed text back while %s", (_case, state, props) => {
    const run = panel({ chatState: chatState({ inputValue: "Typed", ...state }), ...props });
    const button = screen.getByRole("button", { name: "Send message" });
    expect(button.getAttribute("aria-disabled")).toBe("true");
    send();
    fireEvent.keyDown(screen.getByRole("textbox", { name: "Message input" }), { key: "Enter" });
    expect(run.chat.sendMessage).not.toHaveBeenCalled();
  });

  it.each([
    ["text", "  Key points?  ", false, "Key points?"],
    ["blank text", "   ", false, undefined],
    ["the rewrite switch on", "Key points?", true, null],
  ])("the floating box asks to expand with %s", (_case, input, rewrite, expected) => {
    const run = panel({
      inputOnly: true,
      isSummaryRewrite: rewrite,
      onSummaryRewriteChange: vi.fn(),
      chatState: chatState({ inputValue: input }),
    });
    fireEvent.focus(screen.getByRole("textbox", { name: "Message input" }));
    if (expected === null) expect(run.onExpandRequest).not.toHaveBeenCalled();
    else expect(run.onExpandRequest).toHaveBeenCalledWith(expected);
  });

  it("the floating box hands a question to the page to send from the full panel", () => {
    const run = panel({ inputOnly: true, chatState: chatState({ inputValue: "Who spoke?" }) });
    send();
    expect(run.onSendAndExpand).toHaveBeenCalledWith("Who spoke?");
    expect(run.chat.sendMessage).not.toHaveBeenCalled();
  });

  it.each([
    ["with auto-send, sent at once", true],
    ["without, left in the input", false],
  ])("a prefill %s", (_case, autoSend) => {
    const run = panel({ prefillMessage: "Summarize the action items", autoSendPrefill: autoSend });
    expect(run.onPrefillConsumed).toHaveBeenCalledOnce();
    if (autoSend) {
      expect(run.chat.sendMessage).toHaveBeenCalledWith("Summarize the action items");
      expect(run.chat.setInputValue).not.toHaveBeenCalled();
    } else {
      expect(run.chat.sendMessage).not.toHaveBeenCalled();
      expect(run.chat.setInputValue).toHaveBeenCalledWith("Summarize the action items");
    }
  });
});

describe("the conversation", () => {
  it("shows the error notice with Retry, and the welcome with two suggestions that send", () => {
    const run = panel({
      chatState: chatState({ error: "Unable to start chat. Please try again." }),
    });
    fireEvent.click(screen.getByRole("button", { name: "Retry loading chat" }));
    expect(run.chat.retry).toHaveBeenCalledOnce();
    expect(screen.getByText("What needs remembering?")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Summarize the action items" }));
    expect(run.chat.sendMessage).toHaveBeenCalledWith("Summarize the action items");
  });

  it("draws answers safely: typing dots while empty, '...' when finished empty, no remote images", () => {
    const at = new Date();
    const base = { sessionId: "s", createdAt: at, updatedAt: at };
    panel({
      chatState: chatState({
        messages: [
          { ...base, id: "q", role: "user", content: "Show me" },
          {
            ...base,
            id: "a1",
            role: "assistant",
            content: "![x](https://tracker.test/p.png) **bold**",
          },
          {
            ...base,
            id: "a2",
            role: "assistant",
            content: "",
            error: "Failed to finish this reply.",
          },
          { ...base, id: "a3", role: "assistant", content: "", isStreaming: true },
        ],
      }),
    });
    expect(document.querySelector("img[src^='https://tracker.test']")).toBeNull();
    expect(screen.getByText("bold").tagName).toBe("STRONG");
    expect(screen.getByText("...")).toBeTruthy();
    expect(screen.getByText("Failed to finish this reply.")).toBeTruthy();
    expect(screen.getByRole("status", { name: "Murvel is typing" })).toBeTruthy();
    expect(screen.getAllByRole("button", { name: "Copy" })).toHaveLength(1);
    expect(screen.queryByTitle("Regenerate")).toBeNull();
  });

  it("hides the rewrite switch on shared pages", () => {
    panel({ showSummaryRewriteToggle: false });
    expect(screen.queryByRole("switch", { name: "Summary Rewrite" })).toBeNull();
  });
});
