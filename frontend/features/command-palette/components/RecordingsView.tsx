import { ArrowRight } from "lucide-react";
import { useEffect, useRef } from "react";
import { filterRecordingsLocally, useRecordingSearch } from "../../library";
import { formatDurationWords, formatTime12h, parseServerDate } from "../../summaries";
import { classNames } from "../../../shared/lib/class-names";
import type { RecordingListItem } from "../../../shared/types/recording";
import { useHighlightReset } from "../hooks/useHighlightReset";
import { PaletteInput } from "./PaletteInput";

export interface RecordingsViewProps {
  recordings: RecordingListItem[];
  recordingsLoading: boolean;
  userId: string | null;
  serverSearchUsable: boolean;
  text: string;
  onText(text: string): void;
  highlight: number;
  setHighlight(index: number): void;
  focused: boolean;
  onBack(): void;
  onOpen(id: string): void;
}

function details(recording: RecordingListItem): string[] {
  const tags = recording.tags ?? [];
  const speakers = recording.speakerCount ?? 0;
  return [
    formatTime12h(recording.recordingAt || recording.createdAt),
    formatDurationWords(recording.duration),
    speakers > 0 ? `${speakers} ${speakers === 1 ? "speaker" : "speakers"}` : "",
    tags[0] ? `${tags[0].name}${tags.length > 1 ? ` +${tags.length - 1}` : ""}` : "",
  ].filter(Boolean);
}

function shortDate(recording: RecordingListItem): string {
  const date = parseServerDate(recording.recordingAt || recording.createdAt);
  if (!date || Number.isNaN(date.getTime())) return "";
  return date.toLocaleDateString(undefined, { month: "short", day: "numeric" });
}

export function RecordingsView(props: RecordingsViewProps) {
  const { text, recordings, highlight, setHighlight } = props;
  const search = useRecordingSearch(props.userId, text, props.serverSearchUsable);
  const list =
    text.trim() === ""
      ? recordings
      : props.serverSearchUsable && !search.error && !search.isLoading
        ? search.recordings
        : filterRecordingsLocally(recordings, text);

  useHighlightReset(list.length, setHighlight);
  const rows = useRef<HTMLUListElement>(null);
  useEffect(() => {
    rows.current
      ?.querySelector<HTMLElement>(`[data-index="${highlight}"]`)
      ?.scrollIntoView?.({ block: "nearest" });
  }, [highlight]);

  return (
    <>
      <PaletteInput
        placeholder="Search conversations and highlights"
        value={text}
        onChange={props.onText}
        focused={props.focused}
        onBack={props.onBack}
        highlight={{
          index: highlight,
          count: list.length,
          set: setHighlight,
          run: (index) => list[index] && props.onOpen(list[index].id),
        }}
      />
      <div className="min-h-0 flex-1 overflow-y-auto p-2">
        <h3 className="px-2 pb-1 text-xs font-medium text-neutral-500">Recordings</h3>
        {props.recordingsLoading && recordings.length === 0 ? (
          <p className="px-2 py-3 text-sm text-neutral-500">Loading recordings...</p>
        ) : list.length === 0 ? (
          <p className="px-2 py-3 text-sm text-neutral-500">No recordings found</p>
        ) : (
          <ul ref={rows} role="listbox" aria-label="Recordings">
            {list.map((recording, index) => (
              <li
                key={recording.id}
                role="option"
                aria-selected={index === highlight}
                data-index={index}
              >
                <button
                  type="button"
                  data-palette-recording={recording.id}
                  className={classNames(
                    "flex w-full items-center gap-3 rounded-lg px-2 py-2 text-left",
                    index === highlight ? "bg-neutral-100" : "hover:bg-neutral-50",
                  )}
                  onMouseEnter={() => setHighlight(index)}
                  onClick={() => props.onOpen(recording.id)}
                >
                  <span className="flex min-w-0 flex-1 flex-col">
                    <span className="truncate text-sm text-neutral-900">
                      {recording.title || "Untitled recording"}
                    </span>
                    <span className="flex gap-2 text-xs text-neutral-500">
                      {details(recording).map((part) => (
                        <span key={part}>{part}</span>
                      ))}
                    </span>
                  </span>
                  <span className="text-xs text-neutral-400">{shortDate(recording)}</span>
                  <ArrowRight className="size-4 text-neutral-300" aria-hidden />
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
    </>
  );
}
