import { useCallback, useState } from "react";
import {
  deleteCachedRecording,
  deleteCachedRecordingDetail,
} from "../../../shared/local-cache/local-cache";
import { toastError, toastSuccess, toastWarning } from "../../../shared/lib/toasts";
import type { OrgOptions } from "../../library";
import { deleteRecording } from "../api/recording-requests";

/**
 * Confirms and deletes one recording: it leaves the list at once (`onDeleted`), and comes back
 * (`onRestore`) when the server refuses.
 */
export function useDeleteRecording(
  recordingId: string | null | undefined,
  onDeleted: (id: string) => void,
  onRestore: (id: string) => void,
  org?: OrgOptions,
  blockedReason?: string | null,
) {
  const [isOpen, setIsOpen] = useState(false);
  const [shownId, setShownId] = useState(recordingId);
  if (shownId !== recordingId) {
    setShownId(recordingId);
    setIsOpen(false);
  }
  const close = useCallback(() => setIsOpen(false), []);

  const open = () => {
    if (blockedReason) return void toastWarning(blockedReason);
    setIsOpen(true);
  };

  const confirm = async () => {
    if (!recordingId) return;
    const id = recordingId;
    setIsOpen(false);
    onDeleted(id);
    try {
      await deleteRecording(id, org);
    } catch (error) {
      console.error("Failed to delete recording", error);
      toastError("Failed to delete recording. It has been restored.");
      onRestore(id);
      return;
    }
    await Promise.all([deleteCachedRecordingDetail(id), deleteCachedRecording(id)]).catch(
      (error: unknown) => console.error("Failed to remove local recording cache:", error),
    );
    toastSuccess("Recording deleted");
  };

  return { isOpen, open, close, confirm, isDeleting: false };
}
