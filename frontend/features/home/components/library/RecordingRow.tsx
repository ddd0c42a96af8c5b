import { formatDurationWords, formatTime12h } from "../../../summaries";
import type { RecordingListItem } from "../../../../shared/types/recording";
import { HighlightedTitle } from "./HighlightedTitle";

function recorderName(recording: RecordingListItem): string {
  const by = recording.recordedBy;
  return by?.displayName || by?.email?.split("@")[0] || "";
}

export interface RecordingRowProps {
  recording: RecordingListItem;
  highlightQuery: string;
  showRecordedBy: boolean;
  onOpen(id: string): void;
}

/** One recording: title, time, length and labels; in the organisation view who recorded it. */
export function RecordingRow({
  recording,
  highlightQuery,
  showRecordedBy,
  onOpen,
}: RecordingRowProps) {
  const tags = recording.tags ?? [];
  const duration = formatDurationWords(recording.duration);
  const name = recorderName(recording);
  return (
    <li>
      <button
        type="button"
        data-recording-id={recording.id}
        className="flex w-full items-center gap-3 rounded-lg px-3 py-2 text-left hover:bg-neutral-50"
        onClick={() => onOpen(recording.id)}
        onContextMenu={(event) => event.preventDefault()}
      >
        <span className="flex min-w-0 flex-1 flex-col">
          <span className="truncate text-sm font-medium text-neutral-900">
            <HighlightedTitle
              text={recording.title || "Untitled Recording"}
              query={highlightQuery}
            />
          </span>
          <span className="flex gap-2 text-xs text-neutral-500">
            <span>{formatTime12h(recording.recordingAt || recording.createdAt)}</span>
            {duration && <span>{duration}</span>}
            {tags[0] && (
              <span>
                {tags[0].name}
                {tags.length > 1 && ` +${tags.length - 1}`}
              </span>
            )}
          </span>
        </span>
        {showRecordedBy && (
          <span className="flex items-center gap-2 text-xs text-neutral-600">
            {recording.recordedBy?.profileImageUrl ? (
              <img
                src={recording.recordedBy.profileImageUrl}
                alt=""
                referrerPolicy="no-referrer"
                className="size-5 rounded-full"
              />
            ) : (
              <span className="flex size-5 items-center justify-center rounded-full bg-neutral-200 text-[10px] font-semibold">
                {name.charAt(0).toUpperCase()}
              </span>
            )}
            {name}
          </span>
        )}
      </button>
    </li>
  );
}
