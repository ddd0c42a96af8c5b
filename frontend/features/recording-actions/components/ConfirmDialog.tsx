export interface ConfirmDialogProps {
  title: string;
  text: string;
  confirmLabel: string;
  onCancel(): void;
  onConfirm(): void;
}

/** A destructive action's confirmation; a press on the backdrop cancels. */
export function ConfirmDialog(props: ConfirmDialogProps) {
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center p-6">
      <button
        type="button"
        aria-label="Close"
        tabIndex={-1}
        className="absolute inset-0 bg-black/40"
        onClick={props.onCancel}
      />
      <div
        role="alertdialog"
        aria-modal="true"
        aria-label={props.title}
        className="relative flex w-full max-w-sm flex-col gap-3 rounded-3xl bg-white p-6 shadow-2xl"
      >
        <h2 className="text-lg font-semibold text-neutral-900">{props.title}</h2>
        <p className="text-sm text-neutral-600">{props.text}</p>
        <div className="flex justify-end gap-2">
          <button
            type="button"
            onClick={props.onCancel}
            className="rounded-full border border-neutral-200 px-4 py-2 text-sm"
          >
            Cancel
          </button>
          <button
            type="button"
            onClick={props.onConfirm}
            className="rounded-full bg-red-600 px-4 py-2 text-sm text-white"
          >
            {props.confirmLabel}
          </button>
        </div>
      </div>
    </div>
  );
}
