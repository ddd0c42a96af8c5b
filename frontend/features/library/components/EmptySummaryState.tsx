import { Sparkles } from "lucide-react";

/** A recording without a summary because automatic summaries are off. */
export function EmptySummaryState({ onGenerateClick }: { onGenerateClick: () => void }) {
  return (
    <div className="flex flex-col items-center gap-3 py-16 text-center">
      <h3 className="bg-gradient-to-r from-violet-600 via-pink-500 to-amber-500 bg-clip-text font-serif text-3xl text-transparent">
        Auto Summarize Is Off
      </h3>
      <p className="max-w-sm text-sm text-neutral-500">
        Turn on Auto Summarize in Settings to automatically create summaries for your recordings.
      </p>
      <button
        type="button"
        onClick={onGenerateClick}
        className="mt-2 inline-flex items-center gap-2 rounded-full bg-neutral-900 px-5 py-2 text-sm font-medium text-white hover:bg-neutral-700"
      >
        <Sparkles size={14} aria-hidden />
        Generate Summary
      </button>
    </div>
  );
}
