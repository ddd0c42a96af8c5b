import { Clock, Loader2, RotateCcw, Trash2, X } from "lucide-react";
import type { ReactNode } from "react";
import { OBJECT_STORAGE_DOMAIN } from "../config";
import { formatPendingDuration, sanitizeUploadError } from "../lib/upload-error";
import type { PendingRecording } from "../lib/types";
import { ProcessingSteps } from "./ProcessingSteps";

export interface UploadProgressCardProps {
  recording: PendingRecording;
  /** The entry stands for a recording kept on this computer. */
  isDurable?: boolean;
  onRetry?(id: string): void;
  onDelete?(id: string): void;
  onDismiss?(id: string): void;
}

function IconButton({
  label,
  onClick,
  children,
}: {
  label: string;
  onClick(): void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      onClick={onClick}
      className="rounded-md p-1 text-neutral-500 hover:bg-neutral-100 hover:text-neutral-900"
    >
      {children}
    </button>
  );
}

/** One pending recording: its upload, its failure, or the backend's work on it. */
export function UploadProgressCard({
  recording,
  isDurable = false,
  onRetry,
  onDelete,
  onDismiss,
}: UploadProgressCardProps) {
  const { id, status } = recording;
  const frame = "rounded-xl border border-neutral-200 bg-white p-4 shadow-sm";
  if (status === "processing") {
    return (
      <div className={frame} data-testid="pending-card" data-status={status}>
        <ProcessingSteps
          processingStartedAt={recording.processingStartedAt}
          duration={recording.duration}
        />
      </div>
    );
  }
  const failed = status === "error";
  const progress = Math.round(recording.progress);
  const shownError = failed ? sanitizeUploadError(recording.error, OBJECT_STORAGE_DOMAIN) : null;
  return (
    <div className={`${frame} flex flex-col gap-2`} data-testid="pending-card" data-status={status}>
      <div className="flex items-center gap-2">
        <p className="min-w-0 flex-1 truncate font-medium text-neutral-900">{recording.title}</p>
        {failed && isDurable && onRetry && (
          <IconButton label="Retry upload" onClick={() => onRetry(id)}>
            <RotateCcw className="size-4" aria-hidden />
          </IconButton>
        )}
        {isDurable && onDelete && (
          <IconButton label="Delete recording" onClick={() => onDelete(id)}>
            <Trash2 className="size-4" aria-hidden />
          </IconButton>
        )}
        {failed && !isDurable && onDismiss && (
          <IconButton label="Dismiss" onClick={() => onDismiss(id)}>
            <X className="size-4" aria-hidden />
          </IconButton>
        )}
      </div>
      <div className="h-1 w-full overflow-hidden rounded-full bg-neutral-100">
        <div
          role="progressbar"
          aria-valuenow={progress}
          aria-valuemin={0}
          aria-valuemax={100}
          className={`h-full transition-[width] duration-500 ${failed ? "bg-red-500" : "bg-neutral-900"}`}
          style={{ width: `${Math.min(100, Math.max(0, recording.progress))}%` }}
        />
      </div>
      <p className="flex items-center gap-2 text-xs text-neutral-500">
        {failed ? (
          <span className="text-red-600">
            Upload failed
            {shownError ? ` — ${shownError}` : ""}
            {isDurable ? " (saved locally)" : ""}
          </span>
        ) : (
          <>
            <Loader2 className="size-3 animate-spin" aria-hidden />
            <span>{progress}% Completion</span>
            {recording.duration > 0 && (
              <>
                <Clock className="size-3" aria-hidden />
                <span>{formatPendingDuration(recording.duration)}</span>
              </>
            )}
            {isDurable && progress < 100 && <span>Saved locally</span>}
          </>
        )}
      </p>
    </div>
  );
}
