import { useLayoutEffect, useRef } from "react";

export interface SegmentTextProps {
  position: number;
  text: string;
  editable: boolean;
  onStartEdit: (position: number, text: string) => void;
  onEditInput: (position: number, text: string) => void;
  onLeave: (position: number, text: string) => void;
  onCancel: (position: number) => void;
  onEnter: (position: number, text: string, caret: number) => void;
  onSplitShortcut: (position: number) => void;
}

function caretOffset(element: HTMLElement): number | null {
  const selection = window.getSelection();
  if (!selection || selection.rangeCount === 0 || !selection.isCollapsed) return null;
  const range = selection.getRangeAt(0);
  if (!element.contains(range.startContainer)) return null;
  const before = document.createRange();
  before.selectNodeContents(element);
  before.setEnd(range.startContainer, range.startOffset);
  return before.toString().length;
}

function insertPlainText(text: string) {
  // execCommand keeps the editor's undo history; the range form covers engines without it.
  if (document.execCommand?.("insertText", false, text)) return;
  const selection = window.getSelection();
  if (!selection || selection.rangeCount === 0) return;
  const range = selection.getRangeAt(0);
  range.deleteContents();
  const node = document.createTextNode(text);
  range.insertNode(node);
  range.setStartAfter(node);
  range.collapse(true);
  selection.removeAllRanges();
  selection.addRange(range);
}

/**
 * A segment's text. Written as a text node by hand, never as markup, and left alone while the
 * user types in it, so React never fights the caret.
 */
export function SegmentText({
  position,
  text,
  editable,
  onStartEdit,
  onEditInput,
  onLeave,
  onCancel,
  onEnter,
  onSplitShortcut,
}: SegmentTextProps) {
  const element = useRef<HTMLDivElement>(null);
  const focused = useRef(false);

  useLayoutEffect(() => {
    const node = element.current;
    if (node && !focused.current && node.textContent !== text) node.textContent = text;
  }, [text]);

  const current = () => element.current?.textContent ?? "";

  return (
    <div
      ref={element}
      data-segment-text={position}
      contentEditable={editable ? "plaintext-only" : undefined}
      suppressContentEditableWarning
      role={editable ? "textbox" : undefined}
      aria-label={editable ? "Segment text" : undefined}
      className="text-[15px] leading-relaxed whitespace-pre-wrap text-neutral-800 outline-none focus:rounded focus:bg-neutral-50"
      onFocus={
        editable
          ? () => {
              focused.current = true;
              onStartEdit(position, current());
            }
          : undefined
      }
      onInput={editable ? () => onEditInput(position, current()) : undefined}
      onBlur={
        editable
          ? () => {
              focused.current = false;
              onLeave(position, current());
            }
          : undefined
      }
      onPaste={
        editable
          ? (event) => {
              event.preventDefault();
              insertPlainText(event.clipboardData.getData("text/plain"));
              onEditInput(position, current());
            }
          : undefined
      }
      onKeyDown={
        editable
          ? (event) => {
              if (event.key === "Escape") {
                event.preventDefault();
                focused.current = false;
                if (element.current) element.current.textContent = text;
                onCancel(position);
                element.current?.blur();
              } else if (event.key === "Enter" && !event.shiftKey) {
                event.preventDefault();
                const caret = element.current ? caretOffset(element.current) : null;
                if (caret !== null) onEnter(position, current(), caret);
              } else if (
                (event.ctrlKey || event.metaKey) &&
                event.shiftKey &&
                event.key.toLowerCase() === "s"
              ) {
                event.preventDefault();
                onSplitShortcut(position);
              }
            }
          : undefined
      }
    />
  );
}
