import { useEffect, useState } from "react";

const CAPTIONS = ["Analyzing", "Extracting key points", "Writing Summary"] as const;
export const CAPTION_INTERVAL_MS = 8_000;

/** The waiting view while a recording's summary is being written. */
export function ProcessingPlaceholder() {
  const [index, setIndex] = useState(0);
  useEffect(() => {
    const timer = setInterval(
      () => setIndex((i) => (i + 1) % CAPTIONS.length),
      CAPTION_INTERVAL_MS,
    );
    return () => clearInterval(timer);
  }, []);
  return (
    <div className="flex flex-col items-center justify-center gap-4 py-16" role="status">
      <div className="flex w-full max-w-md flex-col gap-2" aria-hidden>
        <div className="h-3 w-3/4 animate-pulse rounded bg-neutral-200" />
        <div className="h-3 w-full animate-pulse rounded bg-neutral-200" />
        <div className="h-3 w-5/6 animate-pulse rounded bg-neutral-200" />
      </div>
      <p className="animate-pulse text-sm font-medium text-neutral-500">{CAPTIONS[index]}</p>
    </div>
  );
}
