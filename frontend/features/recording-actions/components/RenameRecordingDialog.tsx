import { Loader2 } from "lucide-react";
import { useEffect, useRef } from "react";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import type { useRenameRecording } from "../hooks/useRenameRecording";

export interface RenameRecordingDialogProps {
  rename: ReturnType<typeof useRenameRecording>;
  currentTitle: string | null | undefined;
  title?: string;
  description?: string;
  fieldLabel?: string;
}

/** The rename form over a rename hook; Enter saves when saving is allowed. */
export function RenameRecordingDialog({
  rename,
  currentTitle,
  title = "Edit Summary Title",
  description,
  fieldLabel = "Title",
}: RenameRecordingDialogProps) {
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (rename.isOpen) field.current?.focus();
  }, [rename.isOpen]);
  if (!rename.isOpen) return null;
  return (
    <ModalFrame
      title={title}
      description={description}
      onClose={rename.close}
      panelClassName="max-w-md gap-3"
      closeButton={false}
    >
      <input
        ref={field}
        aria-label={fieldLabel}
        value={rename.value}
        placeholder={currentTitle || "Untitled Recording"}
        disabled={rename.isUpdating}
        onChange={(event) => rename.onChange(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === "Enter" && !rename.isSaveDisabled) void rename.submit();
        }}
        className="rounded-lg border border-neutral-200 px-3 py-2 text-sm"
      />
      {rename.error && (
        <p role="alert" className="text-sm text-red-600">
          {rename.error}
        </p>
      )}
      <div className="flex justify-end gap-2">
        <button
          type="button"
          disabled={rename.isUpdating}
          onClick={rename.close}
          className="rounded-full border border-neutral-200 px-4 py-2 text-sm"
        >
          Cancel
        </button>
        <button
          type="button"
          disabled={rename.isSaveDisabled}
          onClick={() => void rename.submit()}
          className="flex items-center gap-2 rounded-full bg-neutral-900 px-4 py-2 text-sm text-white disabled:opacity-40"
        >
          {rename.isUpdating && <Loader2 size={14} className="animate-spin" aria-hidden />}
          Save
        </button>
      </div>
    </ModalFrame>
  );
}
