import { Loader2 } from "lucide-react";
import { useContext, useEffect, useLayoutEffect, useRef } from "react";
import { AuthContext } from "../../auth";
import { useRecordingChat, type RecordingChatState } from "../hooks/useRecordingChat";
import { useSummaryRewrite, type SummaryRewriteHandlers } from "../hooks/useSummaryRewrite";
import { useRewriteSwitch } from "../hooks/useRewriteSwitch";
import { ChatMessageBubble } from "./ChatMessageBubble";
import { RecordingChatInput } from "./RecordingChatInput";

export interface RecordingAskMurvelTabProps extends SummaryRewriteHandlers {
  recordingId: string | null | undefined;
  shareToken?: string | null;
  isRecordingProcessing?: boolean;
  isTranscriptionUnavailable?: boolean;
  /** Only the floating input box, which asks the page to open the full panel. */
  inputOnly?: boolean;
  isSummaryRewrite?: boolean;
  onSummaryRewriteChange?: (on: boolean) => void;
  showSummaryRewriteToggle?: boolean;
  prefillMessage?: string | null;
  onPrefillConsumed?: () => void;
  autoSendPrefill?: boolean;
  onExpandRequest?: (text?: string) => void;
  onSendAndExpand?: (text: string) => void;
  /** The current summary's Markdown, sent with a rewrite instruction. */
  rewriteContext?: string;
  /** A conversation held by the caller, shared between placements; the panel then loads nothing. */
  chatState?: RecordingChatState;
}

const NEAR_END_PX = 100;

function firstName(displayName: string | null | undefined): string {
  return displayName?.trim().split(/\s+/)[0] ?? "";
}

/** The chat about one recording, and the summary rewrites sent from its input. */
export function RecordingAskMurvelTab(props: RecordingAskMurvelTabProps) {
  const {
    recordingId,
    shareToken,
    isRecordingProcessing = false,
    isTranscriptionUnavailable = false,
    inputOnly = false,
    showSummaryRewriteToggle = true,
    prefillMessage,
    onPrefillConsumed,
    autoSendPrefill = false,
    onExpandRequest,
    onSendAndExpand,
    rewriteContext,
    chatState,
  } = props;
  const own = useRecordingChat({ recordingId, shareToken, skip: chatState !== undefined });
  const chat = chatState ?? own;
  const [isSummaryRewrite, setSummaryRewrite] = useRewriteSwitch(
    props.isSummaryRewrite,
    props.onSummaryRewriteChange,
  );
  const rewrite = useSummaryRewrite(props);
  const user = useContext(AuthContext)?.user;

  const busy = chat.isStreaming || rewrite.isRewriting;
  const heldBack =
    chat.isLoadingSession ||
    chat.isLoadingMessages ||
    isRecordingProcessing ||
    isTranscriptionUnavailable;
  const canSend = chat.inputValue.trim() !== "" && !busy && !heldBack;

  const submit = (given?: string) => {
    const text = (given ?? chat.inputValue).trim();
    if (!text || busy || heldBack) return;
    if (isSummaryRewrite && recordingId) {
      if (given === undefined) chat.setInputValue("");
      void rewrite.start(recordingId, text, rewriteContext);
    } else if (inputOnly && onSendAndExpand) {
      if (given === undefined) chat.setInputValue("");
      onSendAndExpand(text);
    } else {
      void chat.sendMessage(text);
    }
  };
  const stop = () => (rewrite.isRewriting ? rewrite.stop() : chat.abortStreaming());

  const input = useRef<HTMLTextAreaElement | null>(null);
  const submitRef = useRef(submit);
  useLayoutEffect(() => {
    submitRef.current = submit;
  });
  useEffect(() => {
    if (!prefillMessage) return;
    onPrefillConsumed?.();
    if (autoSendPrefill) {
      submitRef.current(prefillMessage);
      return;
    }
    chat.setInputValue(prefillMessage);
    const frame = requestAnimationFrame(() => input.current?.focus());
    return () => cancelAnimationFrame(frame);
    // Only a new prefill acts; the rest is read as it is then.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [prefillMessage]);

  const log = useRef<HTMLDivElement | null>(null);
  const end = useRef<HTMLDivElement | null>(null);
  const streaming = chat.messages.some((m) => m.isStreaming);
  useEffect(() => {
    const area = log.current;
    if (!area) return;
    const nearEnd = area.scrollHeight - area.scrollTop - area.clientHeight <= NEAR_END_PX;
    if (nearEnd || streaming) end.current?.scrollIntoView?.({ behavior: "smooth", block: "end" });
  }, [chat.messages, streaming]);

  if (!recordingId) return null;

  const inputBox = (
    <RecordingChatInput
      ref={input}
      value={chat.inputValue}
      onChange={chat.setInputValue}
      onSubmit={() => submit()}
      onStop={stop}
      busy={busy}
      canSend={canSend}
      floating={inputOnly}
      onBoxActivate={
        inputOnly && !isSummaryRewrite && onExpandRequest
          ? () => onExpandRequest(chat.inputValue.trim() || undefined)
          : undefined
      }
      showSummaryRewriteToggle={showSummaryRewriteToggle}
      isSummaryRewrite={isSummaryRewrite}
      onSummaryRewriteChange={setSummaryRewrite}
    />
  );
  if (inputOnly) return inputBox;

  const loading = chat.isLoadingSession || chat.isLoadingMessages;
  const name = firstName(user?.displayName);
  return (
    <div className="flex h-full min-h-0 flex-col gap-3">
      {chat.error && (
        <div
          role="alert"
          className="flex items-center justify-between rounded-lg bg-red-50 px-3 py-2 text-sm text-red-700"
        >
          <span>{chat.error}</span>
          <button
            type="button"
            aria-label="Retry loading chat"
            onClick={chat.retry}
            className="font-medium underline"
          >
            Retry
          </button>
        </div>
      )}
      <div
        ref={log}
        role="log"
        aria-label="Chat messages"
        className="flex min-h-0 flex-1 flex-col gap-4 overflow-y-auto"
      >
        {loading ? (
          <div className="flex flex-1 items-center justify-center gap-2 text-sm text-neutral-500">
            <Loader2 size={16} className="animate-spin" aria-hidden /> Loading chat…
          </div>
        ) : chat.messages.length === 0 ? (
          <div className="flex flex-1 flex-col items-center justify-center gap-3 text-center">
            {isTranscriptionUnavailable ? (
              <p className="text-sm text-neutral-500">
                Generate a transcript to ask questions about this recording
              </p>
            ) : isRecordingProcessing ? (
              <p className="text-sm text-neutral-500">
                Ask Murvel will be available once processing completes
              </p>
            ) : (
              <>
                <p className="text-sm text-neutral-500">
                  {name ? `Hello there, ${name}` : "Hello there"}
                </p>
                <h2 className="font-serif text-2xl text-neutral-900">What needs remembering?</h2>
                <div className="flex flex-wrap justify-center gap-2">
                  {chat.suggestions.slice(0, 2).map((suggestion) => (
                    <button
                      key={suggestion}
                      type="button"
                      disabled={busy || heldBack}
                      onClick={() => submit(suggestion)}
                      className="rounded-full border border-neutral-200 px-3 py-1 text-xs text-neutral-700 hover:bg-neutral-50"
                    >
                      {suggestion}
                    </button>
                  ))}
                </div>
              </>
            )}
          </div>
        ) : (
          <>
            {chat.messages.map((message) => (
              <ChatMessageBubble key={message.id} message={message} />
            ))}
            <div ref={end} />
          </>
        )}
      </div>
      {inputBox}
    </div>
  );
}
