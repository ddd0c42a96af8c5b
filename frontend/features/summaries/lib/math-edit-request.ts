export const MATH_EDIT_REQUEST_EVENT = "tiptap-math-edit-request";

export interface MathEditRequest {
  latex: string;
  displayMode: boolean;
  onSave: (latex: string) => void;
  onCancel?: () => void;
}

/** Asks the editor that owns the formula to open its math dialog. */
export function requestMathEdit(request: MathEditRequest): void {
  window.dispatchEvent(
    new CustomEvent<MathEditRequest>(MATH_EDIT_REQUEST_EVENT, { detail: request }),
  );
}
