import type { Editor } from "@tiptap/core";
import { useCallback, useEffect, useRef } from "react";
import { editorHtmlToMarkdown, markdownToEditorHtml } from "../lib/editor-markdown";

export const SAVE_DEBOUNCE_MS = 300;

/**
 * Saves the editor's Markdown 300 ms after the last change, at once on blur, and on leaving.
 * The caller's echo of a save neither reloads the editor nor moves the cursor.
 */
export function useMarkdownAutosave(content: string, onSave: (markdown: string) => void) {
  const ready = useRef(false);
  const pending = useRef<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const lastText = useRef(content);
  const lastReceived = useRef(content);
  const saveRef = useRef(onSave);
  const editorRef = useRef<Editor | null>(null);
  const frame = useRef<number | null>(null);

  useEffect(() => {
    saveRef.current = onSave;
  }, [onSave]);

  const cancelTimer = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  };

  const flush = useCallback(() => {
    cancelTimer();
    const text = pending.current;
    pending.current = null;
    if (text !== null && text !== lastText.current) {
      lastText.current = text;
      saveRef.current(text);
    }
  }, []);

  const becomeReadyNextFrame = useCallback(() => {
    if (frame.current !== null) cancelAnimationFrame(frame.current);
    frame.current = requestAnimationFrame(() => {
      frame.current = null;
      ready.current = true;
    });
  }, []);

  const onCreate = useCallback(
    (editor: Editor) => {
      editorRef.current = editor;
      becomeReadyNextFrame();
    },
    [becomeReadyNextFrame],
  );

  const onUpdate = useCallback(
    (editor: Editor) => {
      if (!ready.current) return;
      pending.current = editorHtmlToMarkdown(editor.getHTML());
      cancelTimer();
      timer.current = setTimeout(flush, SAVE_DEBOUNCE_MS);
    },
    [flush],
  );

  const onBlur = useCallback(() => {
    if (pending.current !== null && timer.current !== null) flush();
  }, [flush]);

  useEffect(() => {
    const editor = editorRef.current;
    if (!editor || !ready.current || content === lastReceived.current) return;
    lastReceived.current = content;
    if (content === lastText.current) return;
    ready.current = false;
    cancelTimer();
    pending.current = null;
    lastText.current = content;
    editor.commands.setContent(markdownToEditorHtml(content), { emitUpdate: false });
    becomeReadyNextFrame();
  }, [content, becomeReadyNextFrame]);

  useEffect(
    () => () => {
      ready.current = false;
      cancelTimer();
      if (frame.current !== null) cancelAnimationFrame(frame.current);
      const text = pending.current;
      pending.current = null;
      if (text !== null && text !== lastText.current) saveRef.current(text);
    },
    [],
  );

  return { onCreate, onUpdate, onBlur };
}
