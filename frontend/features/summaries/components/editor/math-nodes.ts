import { mergeAttributes, Node, type NodeViewRendererProps } from "@tiptap/core";
import { requestMathEdit } from "../../lib/math-edit-request";
import { renderLatex } from "../../lib/render-latex";

function mathNodeView(kind: "inline" | "block") {
  const displayMode = kind === "block";
  return ({ node: initial, editor, getPos }: NodeViewRendererProps) => {
    let node = initial;
    const dom = document.createElement(displayMode ? "div" : "span");
    dom.setAttribute("data-type", `math-${kind}`);
    dom.className = `math-${kind}-node`;
    dom.contentEditable = "false";
    const render = document.createElement(displayMode ? "div" : "span");
    render.className = "math-render";
    dom.appendChild(render);

    const draw = () => {
      const latex = String(node.attrs.latex ?? "");
      dom.setAttribute("data-latex", latex);
      renderLatex(render, latex, displayMode);
    };
    draw();

    dom.addEventListener("click", () => {
      if (!editor.isEditable) return;
      const original = String(node.attrs.latex ?? "");
      requestMathEdit({
        latex: original,
        displayMode,
        onSave: (latex) => {
          const pos = typeof getPos === "function" ? getPos() : undefined;
          if (latex === original || typeof pos !== "number") return;
          editor
            .chain()
            .focus()
            .command(({ tr }) => {
              tr.setNodeMarkup(pos, undefined, { ...node.attrs, latex });
              return true;
            })
            .run();
        },
      });
    });

    return {
      dom,
      update: (updated: typeof node) => {
        if (updated.type !== node.type) return false;
        const changed = updated.attrs.latex !== node.attrs.latex;
        node = updated;
        if (changed) draw();
        return true;
      },
      ignoreMutation: () => true,
    };
  };
}

const latexAttribute = {
  latex: {
    default: "",
    parseHTML: (element: HTMLElement) => element.getAttribute("data-latex") ?? "",
    renderHTML: (attributes: Record<string, unknown>) => ({ "data-latex": attributes.latex }),
  },
};

export const MathInline = Node.create({
  name: "mathInline",
  group: "inline",
  inline: true,
  atom: true,
  addAttributes: () => latexAttribute,
  parseHTML: () => [{ tag: 'span[data-type="math-inline"]' }],
  renderHTML: ({ HTMLAttributes }) => [
    "span",
    mergeAttributes(HTMLAttributes, { "data-type": "math-inline", class: "math-inline-node" }),
  ],
  addNodeView: () => mathNodeView("inline"),
});

export const MathBlock = Node.create({
  name: "mathBlock",
  group: "block",
  atom: true,
  addAttributes: () => latexAttribute,
  parseHTML: () => [{ tag: 'div[data-type="math-block"]' }],
  renderHTML: ({ HTMLAttributes }) => [
    "div",
    mergeAttributes(HTMLAttributes, { "data-type": "math-block", class: "math-block-node" }),
  ],
  addNodeView: () => mathNodeView("block"),
});
