import { ArrowUp, Square } from "lucide-react";
import { forwardRef, useLayoutEffect, useRef, type KeyboardEvent } from "react";

export interface RecordingChatInputProps {
  value: string;
  onChange: (value: string) => void;
  onSubmit: () => void;
  onStop: () => void;
  busy: boolean;
  canSend: boolean;
  /** The floating box of the page's bar: lower and shorter. */
  floating?: boolean;
  onBoxActivate?: () => void;
  showSummaryRewriteToggle: boolean;
  isSummaryRewrite: boolean;
  onSummaryRewriteChange: (on: boolean) => void;
}

const MAX_HEIGHT_PX = 80;
const FLOATING_MAX_HEIGHT_PX = 36;

export const RecordingChatInput = forwardRef<HTMLTextAreaElement, RecordingChatInputProps>(
  function RecordingChatInput(props, forwardedRef) {
    const {
      value,
      onChange,
      onSubmit,
      onStop,
      busy,
      canSend,
      floating = false,
      onBoxActivate,
      showSummaryRewriteToggle,
      isSummaryRewrite,
      onSummaryRewriteChange,
    } = props;
    const own = useRef<HTMLTextAreaElement | null>(null);
    const setRef = (node: HTMLTextAreaElement | null) => {
      own.current = node;
      if (typeof forwardedRef === "function") forwardedRef(node);
      else if (forwardedRef) forwardedRef.current = node;
    };
    useLayoutEffect(() => {
      const box = own.current;
      if (!box) return;
      box.style.height = "auto";
      const limit = floating ? FLOATING_MAX_HEIGHT_PX : MAX_HEIGHT_PX;
      box.style.height = `${Math.min(box.scrollHeight, limit)}px`;
    }, [value, floating]);

    const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
      if (event.key === "Enter" && !event.shiftKey) {
        event.preventDefault();
        onSubmit();
      }
    };
    return (
      <div
        className={`flex flex-col gap-2 rounded-2xl border border-neutral-200 bg-white p-3 shadow-sm ${floating ? "h-[94px]" : ""}`}
        // The whole floating box opens the panel; the text area in it is what the keyboard reaches.
        role="presentation"
        onClick={onBoxActivate}
        data-testid="chat-input-box"
      >
        <textarea
          ref={setRef}
          rows={1}
          value={value}
          placeholder="Give me key takeaways"
          aria-label="Message input"
          onChange={(event) => onChange(event.target.value)}
          onKeyDown={onKeyDown}
          onFocus={onBoxActivate}
          className="w-full resize-none bg-transparent text-sm outline-none"
        />
        <div className="flex items-center justify-between">
          {showSummaryRewriteToggle ? (
            <span className="flex items-center gap-2 text-xs text-neutral-600">
              <button
                type="button"
                role="switch"
                aria-checked={isSummaryRewrite}
                aria-label="Summary Rewrite"
                onClick={(event) => {
                  event.stopPropagation();
                  onSummaryRewriteChange(!isSummaryRewrite);
                }}
                className={`relative h-4 w-7 rounded-full transition-colors ${isSummaryRewrite ? "bg-neutral-900" : "bg-neutral-300"}`}
              >
                <span
                  className={`absolute top-0.5 h-3 w-3 rounded-full bg-white transition-all ${isSummaryRewrite ? "left-3.5" : "left-0.5"}`}
                />
              </button>
              Summary Rewrite
            </span>
          ) : (
            <span />
          )}
          {busy ? (
            <button
              type="button"
              title="Stop generating"
              aria-label="Stop generating response"
              onClick={(event) => {
                event.stopPropagation();
                onStop();
              }}
              className="rounded-full bg-neutral-900 p-1.5 text-white"
            >
              <Square size={14} aria-hidden />
            </button>
          ) : (
            <button
              type="button"
              title="Send message"
              aria-label="Send message"
              aria-disabled={!canSend}
              onClick={(event) => {
                event.stopPropagation();
                if (canSend) onSubmit();
              }}
              className={`rounded-full bg-neutral-900 p-1.5 text-white ${canSend ? "" : "opacity-40"}`}
            >
              <ArrowUp size={14} aria-hidden />
            </button>
          )}
        </div>
      </div>
    );
  },
);
