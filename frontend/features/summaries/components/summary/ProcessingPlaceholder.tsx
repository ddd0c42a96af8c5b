import { Check, Loader2 } from "lucide-react";
import { useEffect, useState } from "react";

const STEPS = ["Analyzing", "Extracting key points", "Writing Summary"] as const;
export const CAPTION_INTERVAL_MS = 8_000;

/** The waiting view while a recording's summary is being written. */
export function ProcessingPlaceholder() {
  const [current, setCurrent] = useState(0);
  useEffect(() => {
    const timer = setInterval(() => setCurrent((i) => (i + 1) % STEPS.length), CAPTION_INTERVAL_MS);
    return () => clearInterval(timer);
  }, []);
  return (
    <div
      className="flex flex-col items-center justify-center gap-6 py-16"
      role="status"
      data-testid="processing-placeholder"
    >
      <h3 className="font-serif text-2xl text-neutral-900">
        Summarizing Your Recording Into Notes
      </h3>
      <ol className="flex flex-col gap-3">
        {STEPS.map((step, index) => (
          <li
            key={step}
            aria-current={index === current ? "step" : undefined}
            className={`flex items-center gap-3 text-sm ${index > current ? "opacity-40" : ""}`}
          >
            {index < current ? (
              <Check size={16} className="text-emerald-600" aria-hidden />
            ) : index === current ? (
              <Loader2 size={16} className="animate-spin text-neutral-600" aria-hidden />
            ) : (
              <span className="size-4 rounded-full border border-neutral-400" aria-hidden />
            )}
            <span
              className={
                index === current
                  ? "bg-gradient-to-r from-violet-600 via-pink-500 to-amber-500 bg-[length:200%_100%] bg-clip-text font-medium text-transparent"
                  : "text-neutral-700"
              }
            >
              {step}
            </span>
          </li>
        ))}
      </ol>
    </div>
  );
}
