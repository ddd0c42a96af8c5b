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
  /** Opens the row's actions menu at a point of the window. */
  onMenu?(recording: RecordingListItem, at: { x: number; y: number }): void;
  /** While recordings are being picked, a click toggles the row instead of opening it. */
  selection?: { active: boolean; selected: boolean; toggle(id: string): void };
}

/** One recording: title, time, length and labels; in the organisation view who recorded it. */
export function RecordingRow({
  recording,
  highlightQuery,
  showRecordedBy,
  onOpen,
  onMenu,
  selection,
}: RecordingRowProps) {
  const tags = recording.tags ?? [];
  const duration = formatDurationWords(recording.duration);
  const name = recorderName(recording);
  return (
    <li className="group relative">
      <button
        type="button"
        data-recording-id={recording.id}
        aria-pressed={selection?.active ? selection.selected : undefined}
        className={`flex w-full items-center gap-3 rounded-lg px-3 py-2 text-left hover:bg-neutral-50 ${
          selection?.active && selection.selected ? "bg-neutral-100" : ""
        }`}
        onClick={() => (selection?.active ? selection.toggle(recording.id) : onOpen(recording.id))}
        onContextMenu={(event) => {
          event.preventDefault();
          if (!selection?.active) onMenu?.(recording, { x: event.clientX, y: event.clientY });
        }}
      >
        {selection?.active && (
          <input
            type="checkbox"
            readOnly
            tabIndex={-1}
            aria-hidden
            checked={selection.selected}
            className="pointer-events-none"
          />
        )}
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
      {onMenu && !selection?.active && (
        <button
          type="button"
          aria-label="More options"
          className="absolute top-1/2 right-2 hidden -translate-y-1/2 rounded-full px-2 py-1 text-neutral-500 group-hover:block hover:bg-neutral-100 focus:block"
          onClick={(event) => {
            const box = event.currentTarget.getBoundingClientRect();
            onMenu(recording, { x: box.right + 4, y: box.bottom + 4 });
          }}
        >
          ⋯
        </button>
      )}
    </li>
  );
}
