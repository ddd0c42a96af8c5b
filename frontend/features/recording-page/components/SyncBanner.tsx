import { RefreshCw } from "lucide-react";

/** Shown over a local or older copy when the server could not be reached for a newer one. */
export function SyncBanner({ message, onRetry }: { message?: string; onRetry: () => void }) {
  return (
    <div
      role="alert"
      data-testid="sync-banner"
      className="mb-4 flex items-center justify-between gap-3 rounded-2xl border border-amber-200 bg-amber-50 px-4 py-2 text-sm text-amber-900"
    >
      <span>{message || "Failed to sync the latest updates."}</span>
      <button
        type="button"
        onClick={onRetry}
        className="inline-flex items-center gap-1 font-medium hover:underline"
      >
        <RefreshCw size={14} aria-hidden /> Retry
      </button>
    </div>
  );
}
