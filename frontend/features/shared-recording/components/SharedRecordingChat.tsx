import { ArrowUp, Loader2, Square, X } from "lucide-react";
import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import {
  useSharedRecordingChat,
  type SharedRecordingChatState,
} from "../hooks/useSharedRecordingChat";
import { ChatMessageBubble } from "./SharedChatMessages";

export interface SharedRecordingChatProps {
  recordingId: string;
  shareToken: string;
  title: string;
  isRecordingProcessing: boolean;
  isTranscriptionUnavailable: boolean;
}

interface InputProps {
  chat: SharedRecordingChatState;
  heldBack: boolean;
  floating?: boolean;
  onFocusBox?: () => void;
  onSubmit: (text: string) => void;
  takeFocus?: boolean;
}

function ChatInput({ chat, heldBack, floating, onFocusBox, onSubmit, takeFocus }: InputProps) {
  const box = useRef<HTMLTextAreaElement>(null);
  // The panel opens for typing: its box takes the cursor.
  useEffect(() => {
    if (takeFocus) box.current?.focus();
  }, [takeFocus]);
  const canSend = chat.inputValue.trim() !== "" && !chat.isStreaming && !heldBack;
  const submit = () => {
    if (canSend) onSubmit(chat.inputValue.trim());
  };
  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key === "Enter" && !event.shiftKey) {
      event.preventDefault();
      submit();
    }
  };
  return (
    <div
      className={`flex items-end gap-2 rounded-2xl border border-neutral-200 bg-white px-3 py-2 shadow-sm ${floating ? "h-[94px]" : ""}`}
    >
      <textarea
        rows={1}
        aria-label="Message input"
        placeholder="Give me key takeaways"
        value={chat.inputValue}
        ref={box}
        onChange={(event) => chat.setInputValue(event.target.value)}
        onFocus={onFocusBox}
        onKeyDown={onKeyDown}
        className={`min-w-0 flex-1 resize-none bg-transparent text-sm outline-none ${floating ? "max-h-9" : "max-h-20"}`}
      />
      {chat.isStreaming ? (
        <button
          type="button"
          aria-label="Stop generating response"
          title="Stop generating"
          onClick={chat.abortStreaming}
          className="rounded-full bg-neutral-900 p-2 text-white"
        >
          <Square size={14} aria-hidden />
        </button>
      ) : (
        <button
          type="button"
          aria-label="Send message"
          title="Send message"
          onClick={submit}
          className={`rounded-full bg-neutral-900 p-2 text-white ${canSend ? "" : "opacity-40"}`}
        >
          <ArrowUp size={14} aria-hidden />
        </button>
      )}
    </div>
  );
}

function ChatBody({
  chat,
  isRecordingProcessing,
  isTranscriptionUnavailable,
}: {
  chat: SharedRecordingChatState;
  isRecordingProcessing: boolean;
  isTranscriptionUnavailable: boolean;
}) {
  const end = useRef<HTMLDivElement>(null);
  useEffect(() => {
    end.current?.scrollIntoView?.({ behavior: "smooth" });
  }, [chat.messages]);
  if (chat.messages.length === 0) {
    if (isTranscriptionUnavailable || isRecordingProcessing) {
      return (
        <p className="py-12 text-center text-sm text-neutral-500">
          {isTranscriptionUnavailable
            ? "Generate a transcript to ask questions about this recording"
            : "Ask Murvel will be available once processing completes"}
        </p>
      );
    }
    return (
      <div className="flex flex-col items-center gap-3 py-10 text-center">
        <p className="text-sm text-neutral-500">Hello there</p>
        <h3 className="font-serif text-2xl text-neutral-900">What needs remembering?</h3>
        <div className="flex flex-wrap justify-center gap-2">
          {chat.suggestions.slice(0, 2).map((suggestion) => (
            <button
              key={suggestion}
              type="button"
              onClick={() => void chat.sendMessage(suggestion)}
              className="rounded-full border border-neutral-200 px-3 py-1 text-xs text-neutral-700 hover:bg-neutral-50"
            >
              {suggestion}
            </button>
          ))}
        </div>
      </div>
    );
  }
  return (
    <div className="flex flex-col gap-4">
      {chat.messages.map((message) => (
        <ChatMessageBubble key={message.id} message={message} />
      ))}
      <div ref={end} />
    </div>
  );
}

/**
 * The chat bar at the foot of a shared recording, and the panel it opens. Both show the one
 * conversation held here.
 */
export function SharedRecordingChat({
  recordingId,
  shareToken,
  title,
  isRecordingProcessing,
  isTranscriptionUnavailable,
}: SharedRecordingChatProps) {
  const chat = useSharedRecordingChat({ recordingId, shareToken });
  const [open, setOpen] = useState(false);
  const heldBack = isRecordingProcessing || isTranscriptionUnavailable;
  const send = (text: string) => {
    if (!heldBack) void chat.sendMessage(text);
  };

  useEffect(() => {
    if (!open) return;
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key === "Escape") setOpen(false);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [open]);

  return (
    <>
      <div className="sticky bottom-4 z-20 mx-auto mt-8 w-full max-w-xl">
        <ChatInput
          chat={chat}
          heldBack={heldBack}
          floating
          onFocusBox={() => setOpen(true)}
          onSubmit={(text) => {
            setOpen(true);
            send(text);
          }}
        />
      </div>
      {open && (
        <div className="fixed inset-0 z-50 flex items-center justify-center p-4">
          <button
            type="button"
            aria-label="Close chat"
            tabIndex={-1}
            className="absolute inset-0 bg-black/30"
            onClick={() => setOpen(false)}
          />
          <section
            role="dialog"
            aria-label="Ask Murvel"
            data-testid="shared-chat"
            className="relative flex h-full max-h-[496px] w-full max-w-[768px] flex-col gap-3 rounded-3xl bg-white p-5 shadow-2xl"
          >
            <header className="flex items-center justify-between gap-3">
              <h2 className="truncate text-sm font-semibold text-neutral-900">
                {title || "Untitled Recording"}
              </h2>
              <button
                type="button"
                aria-label="Close chat"
                onClick={() => setOpen(false)}
                className="rounded-full p-1 hover:bg-neutral-100"
              >
                <X size={16} aria-hidden />
              </button>
            </header>
            {chat.error && (
              <div
                role="alert"
                className="flex items-center justify-between gap-2 rounded-xl bg-red-50 px-3 py-2 text-sm text-red-700"
              >
                {chat.error}
                <button
                  type="button"
                  aria-label="Retry loading chat"
                  onClick={chat.retry}
                  className="rounded-full border border-red-200 px-3 py-0.5 text-xs"
                >
                  Retry
                </button>
              </div>
            )}
            <div
              role="log"
              aria-label="Chat messages"
              className="min-h-0 flex-1 overflow-y-auto pr-1"
            >
              {chat.isLoadingMessages ? (
                <p className="flex items-center gap-2 text-sm text-neutral-500">
                  <Loader2 size={14} className="animate-spin" aria-hidden /> Loading chat…
                </p>
              ) : (
                <ChatBody
                  chat={chat}
                  isRecordingProcessing={isRecordingProcessing}
                  isTranscriptionUnavailable={isTranscriptionUnavailable}
                />
              )}
            </div>
            <ChatInput chat={chat} heldBack={heldBack} onSubmit={send} takeFocus />
          </section>
        </div>
      )}
    </>
  );
}
