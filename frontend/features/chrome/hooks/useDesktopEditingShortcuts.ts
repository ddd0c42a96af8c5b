import { isDesktopShell } from "@shell";
import { useEffect } from "react";

function isTextField(target: EventTarget | null): target is HTMLElement {
  if (!(target instanceof HTMLElement)) return false;
  return (
    target instanceof HTMLTextAreaElement ||
    (target instanceof HTMLInputElement &&
      !["checkbox", "radio", "button"].includes(target.type)) ||
    target.isContentEditable
  );
}

/**
 * The web view has no Edit menu, so Ctrl/Cmd+A would select the whole page. Select-all stays
 * inside the focused field, and copy, cut and paste stay with the field's own handling.
 */
export function useDesktopEditingShortcuts(): void {
  useEffect(() => {
    if (!isDesktopShell()) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (!(event.ctrlKey || event.metaKey) || !isTextField(event.target)) return;
      const key = event.key.toLowerCase();
      const field = event.target;
      if (key === "a") {
        event.preventDefault();
        event.stopPropagation();
        if (field instanceof HTMLInputElement || field instanceof HTMLTextAreaElement) {
          field.select();
        } else {
          const range = document.createRange();
          range.selectNodeContents(field);
          const selection = window.getSelection();
          selection?.removeAllRanges();
          selection?.addRange(range);
        }
      } else if (key === "c" || key === "x" || key === "v") {
        event.stopPropagation();
      }
    };
    document.addEventListener("keydown", onKeyDown, true);
    return () => document.removeEventListener("keydown", onKeyDown, true);
  }, []);
}
