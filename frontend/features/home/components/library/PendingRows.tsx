import type { RecordingListItem } from "../../../../shared/types/recording";

function statusText(row: RecordingListItem): string {
  switch (row.localUploadStatus) {
    case "uploading":
      return `Uploading ${Math.round(row.localUploadProgress ?? 0)}%`;
    case "failed":
      return row.localError ? `Upload failed: ${row.localError}` : "Upload failed";
    default:
      return "Waiting to upload";
  }
}

/** The recordings on their way to the server, above the list. */
export function PendingRows({ rows }: { rows: RecordingListItem[] }) {
  if (rows.length === 0) return null;
  return (
    <ul aria-label="Pending recordings" className="flex flex-col gap-1">
      {rows.map((row) => (
        <li
          key={row.id}
          className="flex items-center justify-between rounded-lg border border-dashed border-neutral-200 px-3 py-2 text-sm"
        >
          <span className="truncate text-neutral-800">{row.title || "Untitled Recording"}</span>
          <span className="text-xs text-neutral-500">{statusText(row)}</span>
        </li>
      ))}
    </ul>
  );
}
