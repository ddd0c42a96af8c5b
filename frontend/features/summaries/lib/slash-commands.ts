import type { Editor, Range } from "@tiptap/core";

export interface SlashCommand {
  title: string;
  description: string;
  icon: string;
  command: (context: { editor: Editor; range: Range }) => void;
}

export const DEFAULT_INLINE_LATEX = "x^2";
export const DEFAULT_BLOCK_LATEX = "\\sum_{i=1}^{n} x_i";

// Every command first removes the typed "/query", keeping the editor focused.
const startFrom = ({ editor, range }: { editor: Editor; range: Range }) =>
  editor.chain().focus().deleteRange(range);

export const SLASH_COMMANDS: SlashCommand[] = [
  ...([1, 2, 3] as const).map((level) => ({
    title: `Heading ${level}`,
    description: `${["Large", "Medium", "Small"][level - 1]} section heading`,
    icon: `H${level}`,
    command: (c: { editor: Editor; range: Range }) =>
      startFrom(c).setNode("heading", { level }).run(),
  })),
  {
    title: "Bullet List",
    description: "Create a simple bullet list",
    icon: "•",
    command: (c) => startFrom(c).toggleBulletList().run(),
  },
  {
    title: "Numbered List",
    description: "Create a numbered list",
    icon: "1.",
    command: (c) => startFrom(c).toggleOrderedList().run(),
  },
  {
    title: "Task List",
    description: "Create a todo list with checkboxes",
    icon: "☐",
    command: (c) => startFrom(c).toggleTaskList().run(),
  },
  {
    title: "Code Block",
    description: "Insert a code block",
    icon: "</>",
    command: (c) => startFrom(c).toggleCodeBlock().run(),
  },
  {
    title: "Blockquote",
    description: "Insert a quote block",
    icon: '"',
    command: (c) => startFrom(c).toggleBlockquote().run(),
  },
  {
    title: "Math Inline",
    description: "Insert inline math equation",
    icon: "Σ",
    command: (c) =>
      startFrom(c)
        .insertContent({ type: "mathInline", attrs: { latex: DEFAULT_INLINE_LATEX } })
        .run(),
  },
  {
    title: "Math Block",
    description: "Insert block math equation",
    icon: "∫",
    command: (c) =>
      startFrom(c)
        .insertContent({ type: "mathBlock", attrs: { latex: DEFAULT_BLOCK_LATEX } })
        .run(),
  },
  {
    title: "Divider",
    description: "Insert a horizontal line",
    icon: "—",
    command: (c) => startFrom(c).setHorizontalRule().run(),
  },
];

export function filterSlashCommands(query: string): SlashCommand[] {
  const wanted = query.toLowerCase();
  if (wanted === "") return SLASH_COMMANDS;
  return SLASH_COMMANDS.filter(
    (c) => c.title.toLowerCase().includes(wanted) || c.description.toLowerCase().includes(wanted),
  );
}
