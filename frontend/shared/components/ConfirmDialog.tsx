import { Loader2 } from "lucide-react";
import type { ReactNode } from "react";
import { ModalFrame } from "./ModalFrame";

export interface ConfirmDialogProps {
  title: string;
  children: ReactNode;
  confirmLabel: string;
  /** The warning under the title; null leaves it out where the text says it already. */
  subtitle?: string | null;
  /** While the action runs: the confirm button waits and turns. */
  busy?: boolean;
  onConfirm(): void;
  onClose(): void;
}

/** A destructive action's confirmation; the backdrop, Escape and Cancel close it. */
export function ConfirmDialog(props: ConfirmDialogProps) {
  const { title, children, confirmLabel, busy = false, onConfirm, onClose } = props;
  const subtitle = props.subtitle === undefined ? "This action cannot be undone" : props.subtitle;
  return (
    <ModalFrame
      title={title}
      description={subtitle && <span className="text-red-600">{subtitle}</span>}
      onClose={onClose}
      role="alertdialog"
      panelClassName="max-w-sm"
      closeButton={false}
    >
      <p className="text-sm text-neutral-600">{children}</p>
      <div className="mt-6 flex justify-end gap-2">
        <button
          type="button"
          onClick={onClose}
          className="rounded-full border border-neutral-200 px-4 py-2 text-sm"
        >
          Cancel
        </button>
        <button
          type="button"
          disabled={busy}
          onClick={onConfirm}
          className="flex items-center gap-1 rounded-full bg-red-600 px-4 py-2 text-sm text-white disabled:opacity-60"
        >
          {busy && <Loader2 className="h-4 w-4 animate-spin" aria-hidden />}
          {confirmLabel}
        </button>
      </div>
    </ModalFrame>
  );
}
