import { EditorContent, useEditor } from "@tiptap/react";
import "katex/dist/katex.min.css";
import "./summary-editor.css";
import { Check, CloudOff, Loader2 } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { useMarkdownAutosave } from "../../hooks/useMarkdownAutosave";
import { markdownToEditorHtml } from "../../lib/editor-markdown";
import { MATH_EDIT_REQUEST_EVENT, type MathEditRequest } from "../../lib/math-edit-request";
import { summaryEditorExtensions } from "./editor-extensions";
import { EditorBubbleMenu } from "./EditorBubbleMenu";
import { MathEditDialog } from "./MathEditDialog";

export const SUMMARY_EDITOR_PLACEHOLDER = "Start writing your summary, use '/' for commands...";

export interface SummaryEditorProps {
  content: string;
  onSave: (markdown: string) => void;
  placeholder?: string;
  isSaving?: boolean;
  showSaved?: boolean;
  /** The text is kept on this computer and the server does not have it yet. */
  isUnsynced?: boolean;
}

/** The summary as an editable document, saved back as Markdown without a save button. */
export function SummaryEditor({
  content,
  onSave,
  placeholder = SUMMARY_EDITOR_PLACEHOLDER,
  isSaving = false,
  showSaved = false,
  isUnsynced = false,
}: SummaryEditorProps) {
  const autosave = useMarkdownAutosave(content, onSave);
  const [mathRequest, setMathRequest] = useState<MathEditRequest | null>(null);

  const extensions = useMemo(() => summaryEditorExtensions(placeholder), [placeholder]);
  const editor = useEditor({
    extensions,
    content: markdownToEditorHtml(content),
    // The library's own style element would be refused by the page's style policy.
    injectCSS: false,
    immediatelyRender: true,
    shouldRerenderOnTransaction: false,
    onCreate: ({ editor }) => autosave.onCreate(editor),
    onUpdate: ({ editor }) => autosave.onUpdate(editor),
    onBlur: () => autosave.onBlur(),
    editorProps: {
      attributes: {
        class: "summary-editor prose-summary focus:outline-none",
        "aria-label": "Summary",
      },
    },
  });

  useEffect(() => {
    const onRequest = (event: Event) =>
      setMathRequest((event as CustomEvent<MathEditRequest>).detail);
    window.addEventListener(MATH_EDIT_REQUEST_EVENT, onRequest);
    return () => window.removeEventListener(MATH_EDIT_REQUEST_EVENT, onRequest);
  }, []);

  return (
    <div className="relative" data-editor-container>
      {editor && <EditorBubbleMenu editor={editor} />}
      <EditorContent editor={editor} />
      {(isSaving || showSaved || isUnsynced) && (
        <div className="mt-3 flex items-center gap-1.5 text-xs text-neutral-500" role="status">
          {isSaving ? (
            <>
              <Loader2 size={12} className="animate-spin" /> Saving
            </>
          ) : isUnsynced ? (
            <>
              <CloudOff size={12} /> Not synced
            </>
          ) : (
            <>
              <Check size={12} /> Saved
            </>
          )}
        </div>
      )}
      <MathEditDialog
        request={mathRequest && { ...mathRequest, onCancel: () => {} }}
        onClose={() => setMathRequest(null)}
      />
    </div>
  );
}
