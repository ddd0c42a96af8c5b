import { useDeviceSync } from "../hooks/useDeviceSync";

/** Stays at the bottom right while a sync runs, also once the sheet is closed. */
export function DriveSyncProgressToast() {
  const { isSyncing, progress } = useDeviceSync();
  if (!isSyncing || !progress) return null;
  const completed = progress.completed ?? 0;
  const total = progress.total ?? 0;
  const percent =
    progress.completed !== undefined && progress.total ? Math.round((completed / total) * 100) : 0;
  const circumference = 2 * Math.PI * 16;
  return (
    <div
      role="status"
      className="fixed right-4 bottom-4 z-50 flex items-center gap-3 rounded-2xl bg-white px-4 py-3 shadow-lg"
    >
      <svg viewBox="0 0 40 40" className="size-10 -rotate-90" aria-hidden>
        <circle cx="20" cy="20" r="16" fill="none" stroke="#e5e5e5" strokeWidth="4" />
        <circle
          cx="20"
          cy="20"
          r="16"
          fill="none"
          stroke="#171717"
          strokeWidth="4"
          strokeDasharray={circumference}
          strokeDashoffset={circumference * (1 - percent / 100)}
        />
      </svg>
      <div className="text-sm">
        <p className="font-medium text-neutral-900">
          {progress.stage === "uploading" ? "Syncing files" : "Processing..."}{" "}
          <span>{percent}%</span>
        </p>
        <p className="text-neutral-500">
          {progress.currentFile ?? `${completed} of ${total} files`}
        </p>
      </div>
    </div>
  );
}
