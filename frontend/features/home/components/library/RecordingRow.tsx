import { Check, MoreHorizontal } from "lucide-react";
import type { SelectionIntent } from "../../../recording-actions";
import { formatDurationWords, formatTime12h } from "../../../summaries";
import { classNames } from "../../../../shared/lib/class-names";
import type { RecordingListItem } from "../../../../shared/types/recording";
import { HighlightedTitle } from "./HighlightedTitle";
import type { RowMenu, RowSelection } from "./row-slots";

function recorderName(recording: RecordingListItem): string {
  const by = recording.recordedBy;
  return by?.displayName || by?.email?.split("@")[0] || "";
}

/** What a row's small print says: its time, its length, and its first label with the count of the rest. */
export function rowDetails(recording: RecordingListItem): string[] {
  const tags = recording.tags ?? [];
  return [
    formatTime12h(recording.recordingAt || recording.createdAt),
    formatDurationWords(recording.duration),
    tags[0] ? `${tags[0].name}${tags.length > 1 ? ` +${tags.length - 1}` : ""}` : "",
  ].filter((part) => part !== "");
}

const CHECKED: Record<SelectionIntent | "none", { mark: string; row: string }> = {
  delete: { mark: "border-[#EF4444] bg-[#EF4444]", row: "bg-red-50" },
  merge: { mark: "border-[#F59E0B] bg-[#F59E0B]", row: "bg-amber-50" },
  export: { mark: "border-[#F59E0B] bg-[#F59E0B]", row: "bg-amber-50" },
  none: { mark: "border-neutral-900 bg-neutral-900", row: "bg-neutral-100" },
};

export interface RecordingRowProps {
  recording: RecordingListItem;
  highlightQuery: string;
  showRecordedBy: boolean;
  onOpen(id: string): void;
  /** Present while the bulk selection is on. */
  selection?: RowSelection;
  menu?: RowMenu;
}

/** One recording: title, time, length and labels; in the organisation view who recorded it. */
export function RecordingRow({
  recording,
  highlightQuery,
  showRecordedBy,
  onOpen,
  selection,
  menu,
}: RecordingRowProps) {
  const name = recorderName(recording);
  const checked = selection?.selectedIds.has(recording.id) ?? false;
  const colours = CHECKED[selection?.intent ?? "none"];
  const menuOpen = !selection && menu?.openFor === recording.id;
  return (
    <li className="group relative">
      <button
        type="button"
        data-recording-id={recording.id}
        aria-pressed={selection ? checked : undefined}
        className={classNames(
          "flex w-full items-center gap-3 rounded-lg px-3 py-2 text-left",
          checked ? colours.row : menuOpen ? "bg-neutral-100" : "hover:bg-neutral-50",
        )}
        onClick={() => (selection ? selection.onToggle(recording.id) : onOpen(recording.id))}
        onContextMenu={(event) => {
          event.preventDefault();
          if (!selection) menu?.onOpen(recording, { x: event.clientX, y: event.clientY });
        }}
      >
        {selection && (
          <span
            aria-hidden
            data-testid="row-check"
            className={classNames(
              "flex size-5 shrink-0 items-center justify-center rounded-full border",
              checked ? `${colours.mark} text-white` : "border-neutral-300",
            )}
          >
            {checked && <Check className="size-3" />}
          </span>
        )}
        <span className="flex min-w-0 flex-1 flex-col">
          <span className="truncate text-sm font-medium text-neutral-900">
            <HighlightedTitle
              text={recording.title || "Untitled Recording"}
              query={highlightQuery}
            />
          </span>
          <span className="flex gap-2 text-xs text-neutral-500" data-testid="row-details">
            {rowDetails(recording).map((part) => (
              <span key={part}>{part}</span>
            ))}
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
        {/* Keeps the title clear of the options button laid over the row. */}
        {menu && !selection && <span className="w-6 shrink-0" aria-hidden />}
      </button>
      {menu && !selection && (
        <button
          type="button"
          aria-label="More options"
          className={classNames(
            "absolute top-1/2 right-2 -translate-y-1/2 rounded p-1 text-neutral-500 hover:bg-neutral-200",
            menuOpen ? "opacity-100" : "opacity-0 group-hover:opacity-100 focus:opacity-100",
          )}
          onClick={(event) => {
            const box = event.currentTarget.getBoundingClientRect();
            menu.onOpen(recording, { x: box.right, y: box.bottom + 4 });
          }}
        >
          <MoreHorizontal className="size-4" aria-hidden />
        </button>
      )}
    </li>
  );
}
