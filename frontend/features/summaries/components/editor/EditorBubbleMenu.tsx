import type { Editor } from "@tiptap/core";
import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { classNames } from "../../../../shared/lib/class-names";
import { normalizeLinkHref } from "../../../../shared/lib/normalize-link-href";
import { bubbleMenuPosition, selectionAllowsBubbleMenu } from "../../lib/bubble-menu-rules";
import { DEFAULT_BLOCK_LATEX, DEFAULT_INLINE_LATEX } from "../../lib/slash-commands";

const UNMEASURED_WIDTH_PX = 380;

interface ButtonSpec {
  title: string;
  label: ReactNode;
  active?: (editor: Editor) => boolean;
  run: (editor: Editor) => void;
}

function insertMath(editor: Editor, type: "mathInline" | "mathBlock", fallback: string) {
  const { from, to } = editor.state.selection;
  const selected = editor.state.doc.textBetween(from, to, " ");
  editor
    .chain()
    .focus()
    .insertContentAt({ from, to }, { type, attrs: { latex: selected || fallback } })
    .run();
}

const GROUPS: ButtonSpec[][] = [
  [
    {
      title: "Bold (Cmd+B)",
      label: <b>B</b>,
      active: (e) => e.isActive("bold"),
      run: (e) => e.chain().focus().toggleBold().run(),
    },
    {
      title: "Italic (Cmd+I)",
      label: <i>I</i>,
      active: (e) => e.isActive("italic"),
      run: (e) => e.chain().focus().toggleItalic().run(),
    },
    {
      title: "Underline (Cmd+U)",
      label: <u>U</u>,
      active: (e) => e.isActive("underline"),
      run: (e) => e.chain().focus().toggleUnderline().run(),
    },
    {
      title: "Code",
      label: "</>",
      active: (e) => e.isActive("code"),
      run: (e) => e.chain().focus().toggleCode().run(),
    },
  ],
  [],
  [
    {
      title: "Bullet List",
      label: "•",
      active: (e) => e.isActive("bulletList"),
      run: (e) => e.chain().focus().toggleBulletList().run(),
    },
    {
      title: "Numbered List",
      label: "1.",
      active: (e) => e.isActive("orderedList"),
      run: (e) => e.chain().focus().toggleOrderedList().run(),
    },
    {
      title: "Checklist",
      label: "☐",
      active: (e) => e.isActive("taskList"),
      run: (e) => e.chain().focus().toggleTaskList().run(),
    },
  ],
  ([1, 2, 3] as const).map((level) => ({
    title: `Heading ${level}`,
    label: `H${level}`,
    active: (e: Editor) => e.isActive("heading", { level }),
    run: (e: Editor) => e.chain().focus().toggleHeading({ level }).run(),
  })),
  [
    {
      title: "Inline Math",
      label: "Σ",
      run: (e) => insertMath(e, "mathInline", DEFAULT_INLINE_LATEX),
    },
    {
      title: "Block Math",
      label: "∫",
      run: (e) => insertMath(e, "mathBlock", DEFAULT_BLOCK_LATEX),
    },
  ],
];

/** The formatting bar over a text selection, with its link field. */
export function EditorBubbleMenu({ editor }: { editor: Editor }) {
  const bar = useRef<HTMLDivElement>(null);
  const [position, setPosition] = useState<{ top: number; left: number } | null>(null);
  const [link, setLink] = useState<{ from: number; to: number; href: string } | null>(null);
  const [, setTick] = useState(0);
  const linkOpen = useRef(false);
  useEffect(() => {
    linkOpen.current = link !== null;
  }, [link]);

  useEffect(() => {
    const container = editor.view.dom.closest<HTMLElement>("[data-editor-container]");
    const recompute = () => {
      setTick((t) => t + 1);
      if (!container || !selectionAllowsBubbleMenu(editor.state)) {
        setPosition(null);
        return;
      }
      const { from, to } = editor.state.selection;
      try {
        setPosition(
          bubbleMenuPosition({
            start: editor.view.coordsAtPos(from),
            end: editor.view.coordsAtPos(to),
            container: container.getBoundingClientRect(),
            barWidth: bar.current?.offsetWidth || UNMEASURED_WIDTH_PX,
          }),
        );
      } catch {
        setPosition(null);
      }
    };
    const onSelection = () => {
      setLink(null);
      recompute();
    };
    const onBlur = () => {
      if (!linkOpen.current) setPosition(null);
    };
    editor.on("selectionUpdate", onSelection);
    editor.on("transaction", recompute);
    editor.on("blur", onBlur);
    return () => {
      editor.off("selectionUpdate", onSelection);
      editor.off("transaction", recompute);
      editor.off("blur", onBlur);
    };
  }, [editor]);

  const field = useRef<HTMLInputElement>(null);
  useLayoutEffect(() => {
    if (link) field.current?.focus();
  }, [link]);

  if (!position && !link) return null;

  const openLink = () => {
    const { from, to } = editor.state.selection;
    setLink({ from, to, href: String(editor.getAttributes("link").href ?? "") });
  };
  const closeLink = (restore: boolean) => {
    if (restore && link)
      editor.chain().focus().setTextSelection({ from: link.from, to: link.to }).run();
    setLink(null);
  };
  const applyLink = () => {
    if (!link) return;
    const chain = editor.chain().focus().setTextSelection({ from: link.from, to: link.to });
    const href = normalizeLinkHref(link.href);
    if (href === "") chain.extendMarkRange("link").unsetLink().run();
    else chain.extendMarkRange("link").setLink({ href }).run();
    setLink(null);
  };

  return (
    <div
      ref={bar}
      role="toolbar"
      aria-label="Formatting"
      className="absolute z-40 flex items-center gap-1 rounded-xl border border-neutral-200 bg-white p-1 shadow-lg"
      style={position ? { top: position.top, left: position.left } : undefined}
    >
      {link ? (
        <form
          className="flex items-center gap-1"
          onSubmit={(e) => {
            e.preventDefault();
            applyLink();
          }}
        >
          <input
            ref={field}
            value={link.href}
            onChange={(e) => setLink({ ...link, href: e.target.value })}
            onKeyDown={(e) => {
              if (e.key === "Escape") {
                e.preventDefault();
                closeLink(true);
              }
            }}
            placeholder="Enter URL..."
            className="w-56 rounded-md border border-neutral-300 px-2 py-1 text-sm"
          />
          <button type="submit" className="rounded-md bg-neutral-900 px-2 py-1 text-xs text-white">
            Set
          </button>
          <button
            type="button"
            onClick={() => closeLink(true)}
            className="rounded-md px-2 py-1 text-xs hover:bg-neutral-100"
          >
            Cancel
          </button>
        </form>
      ) : (
        GROUPS.map((group, g) => (
          <div
            key={g}
            className="flex items-center gap-0.5 border-r border-neutral-200 pr-1 last:border-r-0"
          >
            {g === 1 ? (
              <MenuButton title="Add Link" active={editor.isActive("link")} onPress={openLink}>
                🔗
              </MenuButton>
            ) : (
              group.map((spec) => (
                <MenuButton
                  key={spec.title}
                  title={spec.title}
                  active={spec.active?.(editor) ?? false}
                  onPress={() => spec.run(editor)}
                >
                  {spec.label}
                </MenuButton>
              ))
            )}
          </div>
        ))
      )}
    </div>
  );
}

function MenuButton({
  title,
  active,
  onPress,
  children,
}: {
  title: string;
  active: boolean;
  onPress: () => void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      title={title}
      aria-label={title}
      aria-pressed={active}
      // Acting on press keeps the editor's focus and selection.
      onMouseDown={(e) => {
        e.preventDefault();
        onPress();
      }}
      className={classNames(
        "min-w-7 rounded-md px-1.5 py-1 text-sm",
        active ? "bg-neutral-900 text-white" : "hover:bg-neutral-100",
      )}
    >
      {children}
    </button>
  );
}
