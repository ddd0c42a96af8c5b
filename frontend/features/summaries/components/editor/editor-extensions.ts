import type { Extensions } from "@tiptap/core";
import TaskItem from "@tiptap/extension-task-item";
import TaskList from "@tiptap/extension-task-list";
import TextAlign from "@tiptap/extension-text-align";
import { Placeholder } from "@tiptap/extensions";
import StarterKit from "@tiptap/starter-kit";
import { isEditorLinkHref } from "../../safe-content";
import { MathBlock, MathInline } from "./math-nodes";
import { SlashCommandExtension } from "./slash-command-extension";

const NO_PLACEHOLDER_INSIDE = new Set([
  "taskItem",
  "taskList",
  "listItem",
  "bulletList",
  "orderedList",
  "blockquote",
]);

export function summaryEditorExtensions(placeholder: string): Extensions {
  return [
    StarterKit.configure({
      heading: { levels: [1, 2, 3] },
      link: {
        openOnClick: false,
        // Typed and pasted links follow the same rule as loaded ones.
        isAllowedUri: (url) => isEditorLinkHref(url),
        shouldAutoLink: (url) => isEditorLinkHref(url) || isEditorLinkHref(`https://${url}`),
      },
    }),
    TextAlign.configure({ types: ["heading", "paragraph"] }),
    TaskList,
    TaskItem.configure({ nested: false }),
    Placeholder.configure({
      showOnlyWhenEditable: true,
      showOnlyCurrent: true,
      placeholder: ({ editor, node, pos }) => {
        if (node.type.name !== "paragraph") return "";
        const $pos = editor.state.doc.resolve(pos);
        for (let depth = $pos.depth; depth > 0; depth--) {
          if (NO_PLACEHOLDER_INSIDE.has($pos.node(depth).type.name)) return "";
        }
        return placeholder;
      },
    }),
    MathInline,
    MathBlock,
    SlashCommandExtension,
  ];
}
