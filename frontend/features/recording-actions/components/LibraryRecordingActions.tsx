import { forwardRef, useCallback, useImperativeHandle, useState } from "react";
import type { RecordingListItem } from "../../../shared/types/recording";
import { useTitleBarDimmed } from "../../chrome";
import type { OrgOptions } from "../../library";
import { ShareDialog } from "../../sharing";
import { useDeleteRecording } from "../hooks/useDeleteRecording";
import { DeleteRecordingConfirm } from "./DeleteRecordingConfirm";
import { useRecordingExports } from "../hooks/useRecordingExports";
import { useRenameRecording } from "../hooks/useRenameRecording";
import type { Point } from "../lib/menu-position";
import { RecordingMenu } from "./RecordingMenu";
import { RenameRecordingDialog } from "./RenameRecordingDialog";

export interface LibraryRecordingActionsHandle {
  openMenu(recording: RecordingListItem, at: Point): void;
}

export interface LibraryRecordingActionsProps {
  /** Present in the organisation view: its recordings are edited through its address. */
  org?: OrgOptions;
  removeRecording(id: string): void;
  updateRecordingTitle(id: string, title: string): void;
  refresh(): void;
}

// A local-only recording still uploading has nothing on the server to delete yet.
function blockedReason(recording: RecordingListItem | null): string | null {
  if (!recording?.isLocalOnly) return null;
  const status = recording.localUploadStatus;
  return status !== "completed" && status !== "failed"
    ? "Cannot delete while the conversation is uploading"
    : null;
}

/** The library's per-recording menu with its rename, delete, notes export and audio download. */
export const LibraryRecordingActions = forwardRef<
  LibraryRecordingActionsHandle,
  LibraryRecordingActionsProps
>(function LibraryRecordingActions({ org, removeRecording, updateRecordingTitle, refresh }, ref) {
  const [target, setTarget] = useState<RecordingListItem | null>(null);
  const [menuAt, setMenuAt] = useState<Point | null>(null);
  const [sharing, setSharing] = useState<RecordingListItem | null>(null);
  const closeMenu = useCallback(() => setMenuAt(null), []);
  useImperativeHandle(ref, () => ({
    openMenu(recording, at) {
      setTarget(recording);
      setMenuAt(at);
    },
  }));

  const exports = useRecordingExports(org);
  const rename = useRenameRecording(
    target?.id,
    target?.title,
    (title) => {
      if (!target) return;
      updateRecordingTitle(target.id, title);
      setTarget({ ...target, title });
    },
    org,
  );
  // The rename dialog is modal to the whole window, title bar included.
  useTitleBarDimmed(rename.isOpen);
  const remove = useDeleteRecording(
    target?.id,
    (id) => {
      removeRecording(id);
      setTarget(null);
      closeMenu();
    },
    () => refresh(),
    org,
    blockedReason(target),
  );

  return (
    <>
      {target && menuAt && (
        <RecordingMenu
          recording={target}
          at={menuAt}
          isRenaming={rename.isUpdating}
          isExporting={exports.exportingId === target.id}
          isDownloading={exports.downloadingId === target.id}
          onClose={closeMenu}
          onRename={() => {
            closeMenu();
            rename.open();
          }}
          onShare={() => {
            closeMenu();
            setSharing(target);
          }}
          onExport={() => {
            closeMenu();
            void exports.exportNotes(target);
          }}
          onDownloadAudio={() => {
            closeMenu();
            void exports.downloadAudio(target);
          }}
          onDelete={() => {
            closeMenu();
            remove.open();
          }}
        />
      )}
      {sharing && (
        <ShareDialog
          recordingId={sharing.id}
          recordingTitle={sharing.title || "Untitled Recording"}
          isOpen
          onClose={() => setSharing(null)}
          onRevoked={refresh}
        />
      )}
      <RenameRecordingDialog rename={rename} currentTitle={target?.title} />
      <DeleteRecordingConfirm remove={remove} />
    </>
  );
});
