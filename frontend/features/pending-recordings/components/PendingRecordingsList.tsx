import { useCallback, useMemo } from "react";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import {
  announceUploadComplete,
  deleteLocalRecording,
  deleteRecordingAudio,
  processingIds,
  removeOperationsForRecording,
  retryUpload,
  UploadProgressCard,
  useSummarizationPolling,
} from "../../uploads";
import { usePendingRecordings } from "../hooks/usePendingRecordings";

const TAG = "[PendingRecordingsList]";

/** The pending cards above the library's recordings; nothing when none is pending. */
export function PendingRecordingsList() {
  const { entries, dismiss, refreshLocalRecordings } = usePendingRecordings();
  const polled = useMemo(() => processingIds(entries), [entries]);

  const finish = useCallback(
    (id: string) => {
      dismiss(id);
      announceUploadComplete();
    },
    [dismiss],
  );
  useSummarizationPolling(polled, finish);

  const retry = useCallback(
    async (id: string) => {
      try {
        await retryUpload(id);
        await refreshLocalRecordings();
        toastSuccess("Retrying upload...");
      } catch (error) {
        console.error(`${TAG} Retry failed:`, error);
        toastError("Failed to retry upload");
      }
    },
    [refreshLocalRecordings],
  );

  const remove = useCallback(
    async (id: string) => {
      const path = entries.find((entry) => entry.id === id && entry.isDurable)?.localAudioPath;
      try {
        await removeOperationsForRecording(id);
        if (path) {
          await deleteRecordingAudio(path).catch((error: unknown) =>
            console.warn(`${TAG} Audio file may already be deleted:`, error),
          );
        }
        await deleteLocalRecording(id);
        await refreshLocalRecordings();
        toastSuccess("Recording deleted");
      } catch (error) {
        console.error(`${TAG} Delete failed:`, error);
        toastError("Failed to delete recording");
      }
    },
    [entries, refreshLocalRecordings],
  );

  if (entries.length === 0) return null;
  return (
    <section className="flex flex-col gap-3" aria-label="Pending recordings">
      {entries.map((entry) => (
        <UploadProgressCard
          key={entry.id}
          recording={entry}
          isDurable={entry.isDurable}
          onRetry={(id) => void retry(id)}
          onDelete={(id) => void remove(id)}
          onDismiss={dismiss}
        />
      ))}
    </section>
  );
}
