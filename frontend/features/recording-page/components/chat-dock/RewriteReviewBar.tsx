export interface RewriteReviewBarProps {
  prompt: string;
  view: "before" | "after";
  onView: (view: "before" | "after") => void;
  onCancel: () => void;
  onApply: () => void;
}

/** The bar over a rewrite under review: what was asked, before or after, and the choice. */
export function RewriteReviewBar({
  prompt,
  view,
  onView,
  onCancel,
  onApply,
}: RewriteReviewBarProps) {
  return (
    <div
      role="region"
      aria-label="Rewrite review"
      className="mb-4 flex flex-wrap items-center justify-between gap-3 rounded-xl border border-neutral-200 bg-neutral-50 px-4 py-3"
    >
      <p className="text-sm text-neutral-700">
        Review Summary Rewrite before applying{" "}
        <span className="text-neutral-500">{`\u201c${prompt}\u201d`}</span>
      </p>
      <div className="flex items-center gap-2">
        <div className="flex rounded-full bg-white p-0.5 text-xs" role="group" aria-label="Compare">
          {(["before", "after"] as const).map((choice) => (
            <button
              key={choice}
              type="button"
              aria-pressed={view === choice}
              onClick={() => onView(choice)}
              className={`rounded-full px-3 py-1 ${view === choice ? "bg-neutral-900 text-white" : "text-neutral-600"}`}
            >
              {choice === "before" ? "Before" : "After"}
            </button>
          ))}
        </div>
        <button type="button" onClick={onCancel} className="rounded-full border px-3 py-1 text-xs">
          Cancel
        </button>
        <button
          type="button"
          onClick={onApply}
          className="rounded-full bg-neutral-900 px-3 py-1 text-xs font-medium text-white"
        >
          Apply rewrite
        </button>
      </div>
    </div>
  );
}
