import { ConfirmDialog } from "../../../shared/components/ConfirmDialog";
import type { useDeleteRecording } from "../hooks/useDeleteRecording";

/** The confirmation over a delete hook, shown while it is open. */
export function DeleteRecordingConfirm({
  remove,
}: {
  remove: ReturnType<typeof useDeleteRecording>;
}) {
  if (!remove.isOpen) return null;
  return (
    <ConfirmDialog
      title="Delete recording"
      subtitle={null}
      confirmLabel="Delete"
      onClose={remove.close}
      onConfirm={() => void remove.confirm()}
    >
      This will permanently remove the recording and its summary. This action cannot be undone.
    </ConfirmDialog>
  );
}
