import { useCallback, useMemo } from "react";
import { useRecordingOptional } from "../../recording";
import {
  mergePendingEntries,
  useLocalRecordings,
  useUploadOptional,
  type PendingListEntry,
} from "../../uploads";

export interface PendingRecordings {
  /** Kept rows, then the recording's and the imports' entries; newest first, one per id. */
  entries: PendingListEntry[];
  /** Takes an in-memory entry out of whichever provider holds it. */
  dismiss(id: string): void;
  refreshLocalRecordings(): Promise<void>;
}

/** Every recording not yet processed by the backend, for the library to show above its list. */
export function usePendingRecordings(): PendingRecordings {
  const recording = useRecordingOptional();
  const upload = useUploadOptional();
  const { localRecordings, refreshLocalRecordings } = useLocalRecordings();
  const recordingEntries = recording?.pendingRecordings;
  const uploadEntries = upload?.pendingRecordings;
  const entries = useMemo(
    () =>
      mergePendingEntries(localRecordings, recordingEntries ?? [], uploadEntries ?? [], new Date()),
    [localRecordings, recordingEntries, uploadEntries],
  );
  const removeFromRecording = recording?.removePendingRecording;
  const removeFromUpload = upload?.removePendingRecording;
  const dismiss = useCallback(
    (id: string) => {
      removeFromRecording?.(id);
      removeFromUpload?.(id);
    },
    [removeFromRecording, removeFromUpload],
  );
  return { entries, dismiss, refreshLocalRecordings };
}
