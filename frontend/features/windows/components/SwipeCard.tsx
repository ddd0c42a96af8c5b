import { X } from "lucide-react";
import { useState, type ReactNode } from "react";
import { keepPressFromCard, type SwipeBinding } from "../hooks/useSwipeToDismiss";
import { ProductMark } from "./ProductMark";

interface SwipeCardProps {
  swipe: SwipeBinding;
  headline: string;
  subline: string;
  /** Remaining time as a percentage: the bar along the bottom. */
  progress: number;
  onDismiss(): void;
  /** A click on the icon and texts. */
  onOpen(): void;
  action: ReactNode;
  testId: string;
}

/** The top-right card of the prompt and notice windows: swipe it right to dismiss it. */
export function SwipeCard({
  swipe: { attachCard, style, handlers },
  headline,
  subline,
  progress,
  onDismiss,
  onOpen,
  action,
  testId,
}: SwipeCardProps) {
  const [hovering, setHovering] = useState(false);
  return (
    <div
      className="p-2"
      onPointerEnter={() => setHovering(true)}
      onPointerLeave={() => setHovering(false)}
    >
      <div
        ref={attachCard}
        data-testid={testId}
        style={style}
        {...handlers}
        className="relative flex h-16 touch-none items-center gap-3 overflow-hidden rounded-2xl border border-neutral-200 bg-white px-3 shadow-lg select-none"
      >
        {hovering && (
          <button
            type="button"
            aria-label="Dismiss"
            {...keepPressFromCard}
            onClick={onDismiss}
            className="absolute top-1 left-1 flex size-5 items-center justify-center rounded-full bg-neutral-200 text-neutral-700"
          >
            <X className="size-3" aria-hidden />
          </button>
        )}
        <button
          type="button"
          {...keepPressFromCard}
          onClick={onOpen}
          className="flex min-w-0 flex-1 items-center gap-3 text-left"
        >
          <span className="flex size-9 shrink-0 items-center justify-center rounded-lg bg-neutral-950 text-white">
            <ProductMark />
          </span>
          <span className="min-w-0">
            <span className="block text-sm font-semibold text-neutral-950">{headline}</span>
            <span className="block truncate text-xs text-neutral-500">{subline}</span>
          </span>
        </button>
        {action}
        <div
          data-testid="countdown-bar"
          className="absolute bottom-0 left-0 h-0.5 bg-neutral-900 transition-[width] duration-1000 ease-linear"
          style={{ width: `${progress}%` }}
        />
      </div>
    </div>
  );
}
