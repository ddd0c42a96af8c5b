import { ArrowLeft, Search } from "lucide-react";
import { type KeyboardEvent, useEffect, useRef } from "react";
import { moveHighlight } from "../lib/highlight";

export interface PaletteInputProps {
  placeholder: string;
  value: string;
  onChange(text: string): void;
  /** Takes the focus on the next frame whenever this turns true. */
  focused: boolean;
  /** Entries the arrows move over; absent where the view keeps no highlight. */
  highlight?: { index: number; count: number; set(index: number): void; run(index: number): void };
  /** The sub-views' way back to the root, also taken by Backspace or Delete in an empty input. */
  onBack?(): void;
}

export function PaletteInput({
  placeholder,
  value,
  onChange,
  focused,
  highlight,
  onBack,
}: PaletteInputProps) {
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (!focused) return;
    const frame = requestAnimationFrame(() => input.current?.focus());
    return () => cancelAnimationFrame(frame);
  }, [focused]);

  const keyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (highlight && (event.key === "ArrowDown" || event.key === "ArrowUp")) {
      event.preventDefault();
      highlight.set(moveHighlight(highlight.index, highlight.count, event.key));
    } else if (highlight && event.key === "Enter" && highlight.index >= 0) {
      event.preventDefault();
      highlight.run(highlight.index);
    } else if (onBack && (event.key === "Backspace" || event.key === "Delete") && value === "") {
      event.preventDefault();
      onBack();
    }
  };

  return (
    <div className="flex items-center gap-2 border-b border-neutral-200 px-4 py-3">
      {onBack ? (
        <button
          type="button"
          aria-label="Back to search menu"
          className="rounded p-1 text-neutral-500 hover:bg-neutral-100"
          onClick={onBack}
        >
          <ArrowLeft className="size-4" aria-hidden />
        </button>
      ) : (
        <Search className="size-4 text-neutral-400" aria-hidden />
      )}
      <input
        ref={input}
        className="min-w-0 flex-1 bg-transparent text-sm outline-none"
        placeholder={placeholder}
        aria-label={placeholder}
        value={value}
        onChange={(event) => onChange(event.target.value)}
        onKeyDown={keyDown}
      />
    </div>
  );
}
