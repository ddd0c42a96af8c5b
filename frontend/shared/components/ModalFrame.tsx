import { X } from "lucide-react";
import { useRef, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { useModalFocus } from "../hooks/useModalFocus";

export interface ModalFrameProps {
  /** The heading, and the dialog's accessible name unless `label` names it. */
  title: string;
  label?: string;
  /** The close buttons' name. */
  closeLabel?: string;
  /** The line under the title. */
  description?: ReactNode;
  /**
   * Left out where the modal must end through its own buttons: then neither Escape, the backdrop
   * nor a close button closes it.
   */
  onClose?(): void;
  children: ReactNode;
  /** The panel's width, e.g. "max-w-sm". */
  panelClassName?: string;
  /** Added to the layer that holds backdrop and panel: a fade in and out. */
  frameClassName?: string;
  /** "alertdialog" for a confirmation that interrupts. */
  role?: "dialog" | "alertdialog";
  /** Drawn before the title: a back button or an icon. */
  headerStart?: ReactNode;
  /** Drawn before the close button: the dialog's own header actions. */
  headerEnd?: ReactNode;
  /** Confirmations leave out the header's close button: Cancel says it. */
  closeButton?: boolean;
  /** A form whose work runs on after a stray press leaves this off. */
  closeOnBackdrop?: boolean;
  /** Drawn in a layer of its own on the document body, above every other layer of the page. */
  portal?: boolean;
  /** Off where the element that had the focus would open the modal again on getting it back. */
  returnFocus?: boolean;
  testId?: string;
}

/**
 * The frame every modal shares: dimmed backdrop, panel, title, close button, Escape, and the focus
 * moved in on opening and given back on closing. Only the topmost open frame answers Escape.
 */
export function ModalFrame({
  title,
  label = title,
  closeLabel = "Close",
  description,
  onClose,
  children,
  panelClassName = "max-w-md",
  frameClassName = "",
  role = "dialog",
  headerStart,
  headerEnd,
  closeButton = true,
  closeOnBackdrop = true,
  portal = false,
  returnFocus = true,
  testId,
}: ModalFrameProps) {
  const panel = useRef<HTMLDivElement>(null);
  useModalFocus(panel, onClose, returnFocus);
  const frame = (
    <div
      className={`fixed inset-0 flex items-center justify-center p-6 ${portal ? "z-[100]" : "z-50"} ${frameClassName}`}
    >
      {onClose && closeOnBackdrop ? (
        <button
          type="button"
          aria-label={closeLabel}
          tabIndex={-1}
          data-testid="dialog-backdrop"
          className="absolute inset-0 bg-black/40"
          onClick={onClose}
        />
      ) : (
        <div aria-hidden className="absolute inset-0 bg-black/40" />
      )}
      <div
        ref={panel}
        role={role}
        aria-modal="true"
        aria-label={label}
        tabIndex={-1}
        data-testid={testId}
        className={`relative flex max-h-[85vh] w-full flex-col rounded-3xl bg-white p-6 shadow-2xl outline-none ${panelClassName}`}
      >
        <div className="mb-4 flex items-start justify-between gap-3">
          <div className="flex min-w-0 items-start gap-2">
            {headerStart}
            <div className="min-w-0">
              <h2 className="text-lg font-semibold break-words text-neutral-900">{title}</h2>
              {description && <p className="text-sm text-neutral-500">{description}</p>}
            </div>
          </div>
          <div className="flex items-center gap-1">
            {headerEnd}
            {onClose && closeButton && (
              <button
                type="button"
                aria-label={closeLabel}
                onClick={onClose}
                className="rounded-full p-1 hover:bg-neutral-100"
              >
                <X size={18} aria-hidden />
              </button>
            )}
          </div>
        </div>
        {children}
      </div>
    </div>
  );
  return portal ? createPortal(frame, document.body) : frame;
}
