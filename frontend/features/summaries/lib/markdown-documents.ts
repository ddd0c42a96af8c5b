import { summaryToText, type SummaryBlocksOf } from "./text-documents";
import type { SummaryActionItem } from "./action-items";
import { ACTION_ITEMS_EMPTY, type SummaryValue } from "./types";

function normalizedLine(line: string): string {
  const heading = /^(#+)\s+(.*)$/.exec(line);
  if (heading) {
    const text = (heading[2] ?? "").trim().replace(/^\*\*(.*)\*\*$/, "$1");
    return `${heading[1] ?? "#"} ${text}`;
  }
  if (line.startsWith("**") && line.endsWith("**") && line.length >= 4 && !/[•\-:]/.test(line)) {
    return `## ${line.slice(2, -2).trim()}`;
  }
  const numbered = /^\d+\.\s+(.*)$/.exec(line);
  if (numbered) return `• ${numbered[1]}`;
  return line;
}

/** Summary Markdown made regular: a title heading, bold lines as headings, single gaps. */
export function normalizeSummaryMarkdown(markdown: string, title?: string): string {
  const out: string[] = [];
  if (title && !markdown.startsWith("# ")) out.push(`# ${title}`, "");
  let gapWritten = false;
  for (const raw of markdown.split("\n")) {
    const line = raw.trim();
    if (line === "") {
      const last = out[out.length - 1];
      if (out.length > 0 && last !== "" && !gapWritten) {
        out.push("");
        gapWritten = true;
      }
      continue;
    }
    gapWritten = false;
    out.push(normalizedLine(line));
  }
  return out
    .join("\n")
    .replace(/\n{3,}/g, "\n\n")
    .trim();
}

export function summaryToMarkdown(
  summary: SummaryValue | null | undefined,
  blocksOf: SummaryBlocksOf,
  title?: string,
): string {
  if (typeof summary === "string") return normalizeSummaryMarkdown(summary, title);
  const markdown = (summary as { markdown?: unknown } | null | undefined)?.markdown;
  if (typeof markdown === "string" && markdown !== "")
    return normalizeSummaryMarkdown(markdown, title);
  return summaryToText(summary, blocksOf);
}

export function actionItemsToMarkdown(items: SummaryActionItem[], title?: string): string {
  if (items.length === 0) return `# Action Items\n\n${ACTION_ITEMS_EMPTY}`;
  const lines = title ? [`${title} - Action Items`, ""] : [];
  for (const item of items) {
    lines.push(`## **${item.title}**`, "");
    const meta: string[] = [];
    if (item.owner) meta.push(`**Assignee:** ${item.owner}`);
    if (item.dueDate) meta.push(`**Due:** ${item.dueDate}`);
    if (meta.length > 0) lines.push(meta.join(" | "), "");
    if (item.description) lines.push(item.description, "");
    if (item.children && item.children.length > 0) {
      for (const child of item.children) {
        const done = (child.status ?? "").toLowerCase() === "completed";
        lines.push(`- [${done ? "x" : " "}] ${child.title}`);
      }
    } else {
      lines.push(`- [ ] ${item.title}`);
    }
    lines.push("");
  }
  return lines.join("\n");
}
