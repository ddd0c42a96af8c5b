import { AlertTriangle } from "lucide-react";
import { ModalFrame } from "../../../shared/components/ModalFrame";

export interface DeleteSpeakerDialogProps {
  open: boolean;
  speakerName: string;
  isDeleting?: boolean;
  onConfirm: () => void;
  onCancel: () => void;
}

export function DeleteSpeakerDialog({
  open,
  speakerName,
  isDeleting = false,
  onConfirm,
  onCancel,
}: DeleteSpeakerDialogProps) {
  if (!open) return null;
  return (
    <ModalFrame portal title="Delete Speaker" onClose={onCancel}>
      <p className="mb-2 flex items-center gap-2 text-sm font-medium text-red-600">
        <AlertTriangle size={16} aria-hidden /> This can&apos;t be undone
      </p>
      <p className="mb-5 text-sm text-neutral-600">
        {`Are you sure you want to delete ${speakerName}? This will remove the speaker from the transcript.`}
      </p>
      <div className="flex justify-end gap-2">
        <button
          type="button"
          onClick={onCancel}
          className="rounded-full border border-neutral-200 px-4 py-2 text-sm"
        >
          Cancel
        </button>
        <button
          type="button"
          disabled={isDeleting}
          onClick={onConfirm}
          className="rounded-full bg-red-600 px-4 py-2 text-sm font-medium text-white disabled:opacity-50"
        >
          {isDeleting ? "Deleting..." : "Delete Speaker"}
        </button>
      </div>
    </ModalFrame>
  );
}
