const INLINE_ESCAPES = /\\([.!?#\-[\](){}*_~`])/g;
const LINE_ESCAPES = /\\([.!?#\-[\](){}*_~>|`])/g;

/** Inline Markdown marks removed, for text that is drawn as it is (plain text, PDF). */
export function stripInlineMarkdown(text: string): string {
  return text
    .replace(/\*\*(.+?)\*\*/g, "$1")
    .replace(/(?<!\*)\*(?!\*)([^*]+?)(?<!\*)\*(?!\*)/g, "$1")
    .replace(/(?<!_)_(?!_)([^_]+?)(?<!_)_(?!_)/g, "$1")
    .replace(INLINE_ESCAPES, "$1")
    .replace(/`([^`]+)`/g, "$1")
    .replace(/\$\$([\s\S]+?)\$\$/g, "$1")
    .replace(/\$([^$\n]+)\$/g, "$1");
}

function plainLine(line: string): string {
  return line
    .replace(/\*\*(.+?)\*\*/g, "$1")
    .replace(/__(.+?)__/g, "$1")
    .replace(/(?<![*\w])\*(?![*\s])([^*\n]+?)(?<![*\s])\*(?![*\w])/g, "$1")
    .replace(/(?<![_\w])_(?![_\s])([^_\n]+?)(?<![_\s])_(?![_\w])/g, "$1")
    .replace(/~~(.+?)~~/g, "$1")
    .replace(/`([^`]+)`/g, "$1")
    .replace(/!\[([^\]]*)\]\([^)]*\)/g, "$1")
    .replace(/\[([^\]]*)\]\([^)]*\)/g, "$1")
    .replace(/^(\s*)[-*+]\s+\[[ xX]\]\s+/, "$1• ")
    .replace(/^(\s*)[-*+]\s+/, "$1• ")
    .replace(/^(\s*)> ?/, "$1")
    .replace(LINE_ESCAPES, "$1");
}

/** Markdown as readable plain text: headings, rules, fences, marks and links flattened. */
export function markdownToPlainText(markdown: string): string {
  const lines: string[] = [];
  for (const raw of markdown.split("\n")) {
    const heading = /^\s*#{1,6}\s+(.*)$/.exec(raw);
    const line = heading ? (heading[1] ?? "") : raw;
    if (/^\s*([-*_]\s*){3,}$/.test(line)) {
      lines.push("");
    } else if (/^\s*```/.test(line)) {
      continue;
    } else {
      lines.push(plainLine(line));
    }
  }
  return lines
    .join("\n")
    .replace(/\n{3,}/g, "\n\n")
    .trim();
}
