import { Loader2 } from "lucide-react";
import { useEffect, useRef } from "react";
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
    <div className="fixed inset-0 z-50 flex items-center justify-center p-6">
      <button
        type="button"
        aria-label="Close"
        tabIndex={-1}
        className="absolute inset-0 bg-black/40"
        onClick={rename.close}
      />
      <div
        role="dialog"
        aria-modal="true"
        aria-label={title}
        className="relative flex w-full max-w-md flex-col gap-3 rounded-3xl bg-white p-6 shadow-2xl"
      >
        <h2 className="text-lg font-semibold text-neutral-900">{title}</h2>
        {description && <p className="text-sm text-neutral-500">{description}</p>}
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
      </div>
    </div>
  );
}
