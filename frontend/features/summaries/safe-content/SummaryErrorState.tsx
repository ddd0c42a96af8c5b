import { Check, X } from "lucide-react";

const STEPS = ["Analyzing", "Extracting key points", "Writing Summary"] as const;

/** The summary (or answer) could not be written; the last step is shown as the one that failed. */
export function SummaryErrorState({ onRetry }: { onRetry?: () => void }) {
  return (
    <div className="flex flex-col items-center gap-5 py-12 text-center" role="alert">
      <h3 className="text-lg font-semibold text-neutral-900">Couldn&apos;t Finish Your Summary</h3>
      <ol className="flex flex-col gap-2 text-sm">
        {STEPS.map((step, index) => {
          const failed = index === STEPS.length - 1;
          return (
            <li
              key={step}
              data-failed={failed || undefined}
              className={
                failed
                  ? "flex items-center gap-2 text-red-600"
                  : "flex items-center gap-2 text-neutral-500"
              }
            >
              {failed ? <X size={14} aria-label="failed" /> : <Check size={14} aria-hidden />}
              {step}
            </li>
          );
        })}
      </ol>
      {onRetry && (
        <button
          type="button"
          onClick={onRetry}
          className="rounded-full bg-neutral-900 px-5 py-2 text-sm font-medium text-white hover:bg-neutral-700"
        >
          Try Again
        </button>
      )}
    </div>
  );
}
