import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { ModalFrame } from "../../../../shared/components/ModalFrame";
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
    if (event.key === "Enter" && (event.metaKey || event.ctrlKey)) {
      event.preventDefault();
      save();
    }
  };

  const title = `Edit ${request.displayMode ? "Math Block" : "Inline Math"}`;
  return (
    <ModalFrame title={title} onClose={cancel} panelClassName="w-[480px] max-w-[90vw]">
      {/* Cmd/Ctrl+Enter saves from anywhere in the dialog, as the hint under the field says. */}
      {/* eslint-disable-next-line jsx-a11y-x/no-static-element-interactions */}
      <div onKeyDown={onKeyDown}>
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
    </ModalFrame>
  );
}
