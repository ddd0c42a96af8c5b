import { Loader2, MoreHorizontal } from "lucide-react";
import { writeText } from "@shell";
import { useEffect, useRef, useState } from "react";
import { EXTERNAL_LINKS } from "../../../shared/config";
import { openExternalUrl } from "../../../shared/lib/open-external-url";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import { type OrgOptions, useCalendarEventLink } from "../../library";
import {
  useConversationDownloads,
  type ConversationSource,
} from "../hooks/useConversationDownloads";
import { useDeleteRecording } from "../hooks/useDeleteRecording";
import { DeleteRecordingConfirm } from "./DeleteRecordingConfirm";
import { useRenameRecording } from "../hooks/useRenameRecording";
import { CalendarEventChooser } from "./CalendarEventChooser";
import { DownloadConversationDialog, type ConversationParts } from "./DownloadConversationDialog";
import { RenameRecordingDialog } from "./RenameRecordingDialog";

export interface RecordingPageActionsProps {
  source: ConversationSource;
  org?: OrgOptions;
  /** The summary tab is showing: its text can be copied. */
  summaryTab: boolean;
  summaryMarkdown: string;
  available: ConversationParts;
  /** When the recording was made (`recordingAt`, else `createdAt`): events are looked up around it. */
  recordingTime: string | null;
  /** The calendar event the recording is linked to, if any. */
  linkedEventId: string | null;
  /** Why the recording cannot be deleted now, if it cannot. */
  deleteBlockedReason: string | null;
  isDailyHighlights: boolean;
  onHistory(): void;
  onViewTranscription(): void;
  onRegenerate(): void;
  onRenamed(title: string): void;
  onDeleted(): void;
  onRestore(): void;
}

const item =
  "flex w-full items-center gap-2 px-3 py-2 text-left text-sm text-neutral-800 hover:bg-neutral-50 disabled:text-neutral-400";

/** The recording page's copy button and its menu of actions, with the dialogs they open. */
export function RecordingPageActions(props: RecordingPageActionsProps) {
  const { source } = props;
  const [menuOpen, setMenuOpen] = useState(false);
  const [exportOpen, setExportOpen] = useState(false);
  const [chooserOpen, setChooserOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const downloads = useConversationDownloads();
  const rename = useRenameRecording(source.recordingId, source.title, props.onRenamed, props.org);
  const remove = useDeleteRecording(
    source.recordingId,
    props.onDeleted,
    props.onRestore,
    props.org,
    props.deleteBlockedReason,
  );
  const link = useCalendarEventLink(source.recordingId, props.recordingTime, props.org);

  useEffect(() => {
    if (!menuOpen) return;
    const outside = (event: MouseEvent) => {
      if (box.current && !box.current.contains(event.target as Node)) setMenuOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") setMenuOpen(false);
    };
    document.addEventListener("mousedown", outside);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", outside);
      document.removeEventListener("keydown", onKey);
    };
  }, [menuOpen]);
  const [shownId, setShownId] = useState(source.recordingId);
  if (shownId !== source.recordingId) {
    setShownId(source.recordingId);
    setMenuOpen(false);
  }

  const choose = (action: () => void) => () => {
    setMenuOpen(false);
    action();
  };
  const copy = async () => {
    try {
      await writeText(`${source.title}\n\n${props.summaryMarkdown}`);
      toastSuccess("Copied to clipboard");
    } catch {
      toastError("Failed to copy");
    }
  };

  return (
    <div ref={box} className="relative flex items-center gap-2" data-testid="recording-actions">
      {props.summaryTab && (
        <button
          type="button"
          onClick={() => void copy()}
          className="rounded-full border border-neutral-200 px-3 py-1 text-sm"
        >
          Copy
        </button>
      )}
      <button
        type="button"
        aria-label="Recording options"
        aria-expanded={menuOpen}
        onClick={() => setMenuOpen((open) => !open)}
        className="rounded-full p-1.5 hover:bg-neutral-100"
      >
        <MoreHorizontal size={18} aria-hidden />
      </button>
      {menuOpen && (
        <div
          role="menu"
          tabIndex={-1}
          aria-label="Recording options"
          className="absolute top-full right-0 z-40 mt-1 flex w-56 flex-col rounded-xl border border-neutral-200 bg-white py-1 shadow-lg"
        >
          <button type="button" role="menuitem" className={item} onClick={choose(props.onHistory)}>
            History
          </button>
          <button
            type="button"
            role="menuitem"
            className={item}
            disabled={rename.isUpdating}
            onClick={choose(rename.open)}
          >
            {rename.isUpdating && <Loader2 size={14} className="animate-spin" aria-hidden />}
            Edit Title
          </button>
          <button
            type="button"
            role="menuitem"
            className={item}
            disabled={!props.recordingTime || link.isUpdating}
            onClick={choose(() => setChooserOpen(true))}
          >
            {props.linkedEventId ? "Change Attached Event" : "Link Attached Event"}
          </button>
          <button
            type="button"
            role="menuitem"
            className={item}
            onClick={choose(props.onViewTranscription)}
          >
            View Transcription
          </button>
          <button
            type="button"
            role="menuitem"
            className={item}
            onClick={choose(props.onRegenerate)}
          >
            Regenerate
          </button>
          <button
            type="button"
            role="menuitem"
            className={item}
            disabled={downloads.isExporting}
            onClick={choose(() => setExportOpen(true))}
          >
            {downloads.isExporting ? "Downloading..." : "Download Conversation"}
          </button>
          {!props.isDailyHighlights && (
            <button
              type="button"
              role="menuitem"
              className={item}
              disabled={downloads.isDownloading}
              onClick={choose(() => void downloads.downloadAudio(source))}
            >
              {downloads.isDownloading ? "Downloading..." : "Download Audio"}
            </button>
          )}
          <button
            type="button"
            role="menuitem"
            className={item}
            onClick={choose(() => void openExternalUrl(EXTERNAL_LINKS.feedback))}
          >
            Share Feedback
          </button>
          <hr className="my-1 border-neutral-100" />
          <button
            type="button"
            role="menuitem"
            className={`${item} text-red-600`}
            disabled={remove.isDeleting}
            onClick={choose(remove.open)}
          >
            Delete Summary
          </button>
        </div>
      )}
      {exportOpen && (
        <DownloadConversationDialog
          available={props.available}
          onCancel={() => setExportOpen(false)}
          onDownload={(format, parts) => {
            setExportOpen(false);
            void downloads.downloadConversation(source, format, parts);
          }}
        />
      )}
      {chooserOpen && (
        <CalendarEventChooser
          linkedEventId={props.linkedEventId}
          loadEvents={link.fetchEventsAroundRecordingDate}
          isUpdating={link.isUpdating}
          onLink={(eventId, event) =>
            link.updateCalendarEventLink(eventId, event ? { selectedEvent: event } : {})
          }
          onClose={() => setChooserOpen(false)}
        />
      )}
      <RenameRecordingDialog
        rename={rename}
        currentTitle={source.title}
        title="Rename recording"
        description="Choose a descriptive name so it's easier to find later."
        fieldLabel="Recording title"
      />
      <DeleteRecordingConfirm remove={remove} />
    </div>
  );
}
