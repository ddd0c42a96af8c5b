import { ArrowUp, Square } from "lucide-react";
import { useEffect, useRef } from "react";

export interface ChatInputProps {
  value: string;
  onChange: (text: string) => void;
  onSend: () => void;
  onStop: () => void;
  isStreaming: boolean;
  disabled?: boolean;
  showFooter?: boolean;
}

/** The composer: Enter sends, Shift+Enter breaks the line; it grows to 150 px. */
export function ChatInput({
  value,
  onChange,
  onSend,
  onStop,
  isStreaming,
  disabled,
  showFooter = true,
}: ChatInputProps) {
  const area = useRef<HTMLTextAreaElement>(null);
  useEffect(() => {
    const timer = setTimeout(() => {
      const element = area.current;
      if (!element) return;
      element.style.height = "auto";
      element.style.height = `${Math.min(element.scrollHeight, 150)}px`;
    }, 80);
    return () => clearTimeout(timer);
  }, [value]);
  const blank = value.trim() === "";
  return (
    <div className="w-full">
      <div className="flex items-end gap-2 rounded-2xl border border-neutral-200 bg-white px-3 py-2 shadow-sm">
        <textarea
          ref={area}
          rows={1}
          value={value}
          disabled={disabled}
          aria-label="Message Murvel"
          placeholder="Ask Murvel anything..."
          onChange={(event) => onChange(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter" && !event.shiftKey) {
              event.preventDefault();
              if (!blank && !disabled) onSend();
            }
          }}
          className="max-h-[150px] flex-1 resize-none bg-transparent py-1 outline-none"
        />
        {isStreaming ? (
          <button
            type="button"
            aria-label="Stop generating"
            onClick={onStop}
            className="rounded-full bg-neutral-900 p-2 text-white"
          >
            <Square size={12} />
          </button>
        ) : (
          <button
            type="button"
            aria-label="Send message"
            disabled={blank || disabled}
            onClick={onSend}
            className="rounded-full bg-neutral-900 p-2 text-white disabled:opacity-40"
          >
            <ArrowUp size={14} />
          </button>
        )}
      </div>
      {showFooter && (
        <p className="mt-1 text-center text-xs text-neutral-400">Murvel can make mistakes</p>
      )}
    </div>
  );
}
