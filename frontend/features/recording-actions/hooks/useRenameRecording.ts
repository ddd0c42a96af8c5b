import { useCallback, useState } from "react";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import type { OrgOptions } from "../../library";
import { renameRecording } from "../api/recording-requests";

const FAILED = "Unable to rename the recording. Please try again.";

export function useRenameRecording(
  recordingId: string | null | undefined,
  currentTitle: string | null | undefined,
  onRenameDone: (title: string) => void,
  org?: OrgOptions,
) {
  const [isOpen, setIsOpen] = useState(false);
  const [value, setValue] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [isUpdating, setIsUpdating] = useState(false);

  const [shownId, setShownId] = useState(recordingId);
  if (shownId !== recordingId) {
    setShownId(recordingId);
    setIsOpen(false);
    setValue("");
    setError(null);
  }

  const current = (currentTitle ?? "").trim();
  const open = useCallback(() => {
    if (!recordingId) return;
    setValue(currentTitle ?? "");
    setError(null);
    setIsOpen(true);
  }, [recordingId, currentTitle]);
  const close = useCallback(() => {
    if (!isUpdating) setIsOpen(false);
  }, [isUpdating]);

  const onChange = (next: string) => {
    setValue(next);
    setError(null);
  };

  const submit = async () => {
    if (!recordingId) return;
    const title = value.trim();
    if (!title) return setError("Title is required.");
    if (title === current) return setError("Please choose a different title.");
    setIsUpdating(true);
    try {
      await renameRecording(recordingId, title, org);
      onRenameDone(title);
      setIsOpen(false);
      toastSuccess("Recording renamed successfully");
    } catch (failure) {
      console.error("Failed to rename recording.", failure);
      setError(FAILED);
      toastError(FAILED);
    } finally {
      setIsUpdating(false);
    }
  };

  const trimmed = value.trim();
  return {
    isOpen,
    open,
    close,
    value,
    error,
    isUpdating,
    isSaveDisabled: isUpdating || !trimmed || trimmed === current,
    onChange,
    submit,
  };
}
