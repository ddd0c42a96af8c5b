import { X } from "lucide-react";
import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import type { MathEditRequest } from "../../lib/math-edit-request";

const MAX_HEIGHT_PX = 240;
const FOCUS_DELAY_MS = 50;

export interface MathEditDialogProps {
  request: MathEditRequest | null;
  onClose: () => void;
}

/** Edits one formula; opens with the request's formula, saves only a changed one. */
export function MathEditDialog({ request, onClose }: MathEditDialogProps) {
  if (!request) return null;
  return (
    <MathEditForm
      key={request.latex + String(request.displayMode)}
      request={request}
      onClose={onClose}
    />
  );
}

function MathEditForm({ request, onClose }: { request: MathEditRequest; onClose: () => void }) {
  const [latex, setLatex] = useState(request.latex);
  const field = useRef<HTMLTextAreaElement>(null);
  const minHeight = request.displayMode ? 96 : 56;

  useEffect(() => {
    const timer = setTimeout(() => {
      field.current?.focus();
      field.current?.select();
    }, FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);

  useEffect(() => {
    const el = field.current;
    if (!el) return;
    el.style.height = "auto";
    el.style.height = `${Math.min(MAX_HEIGHT_PX, Math.max(minHeight, el.scrollHeight))}px`;
  }, [latex, minHeight]);

  const cancel = () => {
    request.onCancel?.();
    onClose();
  };
  const save = () => {
    if (latex !== request.latex) request.onSave(latex);
    onClose();
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "Escape") {
      event.preventDefault();
      cancel();
    } else if (event.key === "Enter" && (event.metaKey || event.ctrlKey)) {
      event.preventDefault();
      save();
    }
  };

  const title = `Edit ${request.displayMode ? "Math Block" : "Inline Math"}`;
  return (
    // Escape and Enter are handled for the whole dialog here; the backdrop's click is the
    // pointer's way to cancel, as the Cancel button is the keyboard's.
    // eslint-disable-next-line jsx-a11y-x/no-static-element-interactions
    <div className="fixed inset-0 z-50 flex items-center justify-center" onKeyDown={onKeyDown}>
      {/* eslint-disable-next-line jsx-a11y-x/click-events-have-key-events, jsx-a11y-x/no-static-element-interactions */}
      <div
        className="absolute inset-0 bg-black/40 backdrop-blur-sm"
        onClick={cancel}
        data-testid="math-dialog-backdrop"
      />
      <div
        role="dialog"
        aria-modal="true"
        aria-label={title}
        className="relative w-[480px] max-w-[90vw] rounded-2xl bg-white p-5 shadow-xl"
      >
        <div className="mb-3 flex items-center justify-between">
          <h2 className="text-base font-semibold">{title}</h2>
          <button
            type="button"
            aria-label="Close"
            onClick={cancel}
            className="rounded p-1 hover:bg-neutral-100"
          >
            <X size={16} />
          </button>
        </div>
        <label className="mb-1 block text-xs font-medium text-neutral-600" htmlFor="math-latex">
          LaTeX Expression
        </label>
        <textarea
          id="math-latex"
          ref={field}
          value={latex}
          onChange={(e) => setLatex(e.target.value)}
          placeholder="Enter LaTeX expression..."
          spellCheck={false}
          className="w-full resize-none overflow-y-auto rounded-lg border border-neutral-300 p-2 font-mono text-sm"
        />
        <p className="mt-2 text-xs text-neutral-500">
          Press <kbd>Cmd/Ctrl + Enter</kbd> to save, <kbd>Esc</kbd> to cancel
        </p>
        <div className="mt-4 flex justify-end gap-2">
          <button
            type="button"
            onClick={cancel}
            className="rounded-lg px-3 py-1.5 text-sm hover:bg-neutral-100"
          >
            Cancel
          </button>
          <button
            type="button"
            onClick={save}
            className="rounded-lg bg-neutral-900 px-3 py-1.5 text-sm text-white"
          >
            Save
          </button>
        </div>
      </div>
    </div>
  );
}
