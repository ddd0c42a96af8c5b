import { Pause, Square } from "lucide-react";
import { useBlink } from "../../../../shared/hooks/useBlink";
import { useWindowFocused } from "../../../../shared/hooks/useWindowFocused";
import { classNames } from "../../../../shared/lib/class-names";

/** The recording pill at the top of the first stage: a picture of the product, not a control. */
export function RecordingPill() {
  const lit = useBlink(useWindowFocused());
  return (
    <div
      aria-hidden
      className="inline-flex items-center gap-3 rounded-full bg-neutral-950 py-2 pr-2 pl-4 text-white shadow-[0_12px_32px_-8px_rgba(0,0,0,0.45)]"
    >
      <span
        className={classNames(
          // A layer of its own: a flip is then the compositor's work, not a repaint of the pill.
          "inline-flex size-2.5 rounded-full bg-red-500 will-change-[opacity]",
          lit ? "opacity-100" : "opacity-30",
        )}
      />
      <span className="text-sm font-medium tracking-wide">Recording...</span>
      <span className="flex items-end gap-[3px]" aria-hidden>
        {[6, 12, 9, 14, 7].map((height, index) => (
          <span key={index} className="w-[3px] rounded-full bg-white/70" style={{ height }} />
        ))}
      </span>
      <span className="ml-1 flex gap-1">
        <span className="flex size-7 items-center justify-center rounded-full bg-white/10">
          <Pause className="size-3.5" fill="currentColor" />
        </span>
        <span className="flex size-7 items-center justify-center rounded-full bg-red-500">
          <Square className="size-3" fill="currentColor" />
        </span>
      </span>
    </div>
  );
}

/** The pocket recorder, drawn: a rounded slab with its ring light and one button. */
export function DevicePicture() {
  return (
    <span
      aria-hidden
      className="relative inline-flex h-7 w-[52px] items-center justify-between rounded-[10px] bg-gradient-to-b from-neutral-800 to-neutral-950 px-2 align-middle shadow-[0_4px_10px_-2px_rgba(0,0,0,0.4),inset_0_1px_0_rgba(255,255,255,0.2)]"
    >
      <span className="size-3 rounded-full border border-orange-300/80 bg-orange-400/30 shadow-[0_0_8px_rgba(251,146,60,0.8)]" />
      <span className="h-2 w-4 rounded-full bg-neutral-600" />
    </span>
  );
}

export function ErrorBox({ message }: { message: string | null }) {
  if (!message) return null;
  return (
    <div
      role="alert"
      className="rounded-2xl border border-red-200 bg-red-50 px-4 py-3 text-sm leading-snug text-red-700"
    >
      {message}
    </div>
  );
}
