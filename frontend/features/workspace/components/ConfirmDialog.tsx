import { Loader2 } from "lucide-react";
import type { ReactNode } from "react";

export interface ConfirmDialogProps {
  title: string;
  children: ReactNode;
  confirmLabel: string;
  /** The line under the title; destructive dialogs keep the default. */
  subtitle?: string;
  busy: boolean;
  onConfirm(): void;
  onClose(): void;
}

/** A destructive confirmation; clicking the dimmed background or Escape closes it. */
export function ConfirmDialog(props: ConfirmDialogProps) {
  const { title, children, confirmLabel, busy, onConfirm, onClose } = props;
  const subtitle = props.subtitle ?? "This action cannot be undone";
  return (
    <div
      className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-6"
      role="presentation"
      data-testid="dialog-backdrop"
      onClick={(event) => event.target === event.currentTarget && onClose()}
      onKeyDown={(event) => event.key === "Escape" && onClose()}
    >
      <div role="dialog" aria-label={title} className="w-full max-w-sm rounded-xl bg-white p-6">
        <h2 className="text-lg font-semibold">{title}</h2>
        <p className="mt-1 text-sm text-red-600">{subtitle}</p>
        <p className="mt-3 text-sm text-neutral-700">{children}</p>
        <div className="mt-6 flex justify-end gap-2">
          <button type="button" className="rounded-lg px-3 py-1.5 text-sm" onClick={onClose}>
            Cancel
          </button>
          <button
            type="button"
            className="flex items-center gap-1 rounded-lg bg-red-600 px-3 py-1.5 text-sm text-white disabled:opacity-60"
            disabled={busy}
            onClick={onConfirm}
          >
            {busy && <Loader2 className="h-4 w-4 animate-spin" aria-hidden />}
            {confirmLabel}
          </button>
        </div>
      </div>
    </div>
  );
}
