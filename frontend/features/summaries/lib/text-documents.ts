import { markdownToPlainText, stripInlineMarkdown } from "./strip-markdown";
import type { SummaryActionItem } from "./action-items";
import type { SummaryBlock } from "./summary-blocks";
import type { TranscriptLine } from "../../../shared/recording-content/transcript-segments";
import {
  ACTION_ITEMS_EMPTY,
  SUMMARY_EMPTY,
  TRANSCRIPT_EMPTY,
  type SpeakerNames,
  type SummaryValue,
} from "./types";

/** How a structured summary becomes blocks; the summary normalisers supply it. */
export type SummaryBlocksOf = (summary: object) => SummaryBlock[];

function nonEmpty(value: unknown): value is string {
  return typeof value === "string" && value !== "";
}

export function blocksToText(blocks: SummaryBlock[]): string {
  return blocks
    .map((block) => {
      if (block.type === "heading") return (block.text ?? "").toUpperCase();
      if (block.type === "list")
        return (block.items ?? []).map((item) => `• ${stripInlineMarkdown(item)}`).join("\n");
      return stripInlineMarkdown(block.text ?? "");
    })
    .filter((text) => text !== "")
    .join("\n\n");
}

export function summaryToText(
  summary: SummaryValue | null | undefined,
  blocksOf: SummaryBlocksOf,
): string {
  if (typeof summary === "string") return markdownToPlainText(summary);
  if (!summary || typeof summary !== "object") return SUMMARY_EMPTY;
  const fields = summary as { markdown?: unknown; content?: unknown };
  if (nonEmpty(fields.markdown)) return markdownToPlainText(fields.markdown);
  if (nonEmpty(fields.content)) return markdownToPlainText(fields.content);
  return blocksToText(blocksOf(summary));
}

/** 'Mar 1, 2:05 PM' in local time; a text that is no date is shown as it is. */
export function formatDueDate(text: string): string {
  const date = new Date(text);
  if (Number.isNaN(date.getTime())) return text;
  return date.toLocaleString("en-US", {
    month: "short",
    day: "numeric",
    hour: "numeric",
    minute: "2-digit",
  });
}

export function actionItemMeta(item: SummaryActionItem, separator: string): string | null {
  const parts: string[] = [];
  if (item.owner) parts.push(`Assignee: ${item.owner}`);
  if (item.dueDate) parts.push(`Due: ${formatDueDate(item.dueDate)}`);
  return parts.length > 0 ? parts.join(separator) : null;
}

/** The item's rows: its children, or the item itself when it has none. */
export function actionItemRows(item: SummaryActionItem): SummaryActionItem[] {
  return item.children && item.children.length > 0 ? item.children : [item];
}

/** The lines of the plain action-item text, without any title line. */
export function actionItemLines(items: SummaryActionItem[]): string[] {
  const lines: string[] = [];
  for (const item of items) {
    lines.push(item.title, "");
    const meta = actionItemMeta(item, " | ");
    if (meta) lines.push(meta, "");
    if (item.description) lines.push(item.description, "");
    for (const row of actionItemRows(item)) lines.push(`  - ${row.title}`);
    lines.push("");
  }
  return lines;
}

export function actionItemsToText(items: SummaryActionItem[], title?: string): string {
  if (items.length === 0) return ACTION_ITEMS_EMPTY;
  const head = title ? [`${title} - Action Items`, ""] : [];
  return [...head, ...actionItemLines(items)].join("\n");
}

// A normalised segment keeps the server's other fields as they came.
const textOf = (value: unknown): string => (typeof value === "string" ? value : "");

/** The name shown for a segment's speaker. */
export function speakerNameOf(segment: TranscriptLine, names: SpeakerNames): string {
  const key = textOf(segment.speakerLabel) || textOf(segment.speaker) || "Speaker";
  return names[key] ?? key;
}

/** One header per run of segments by the same speaker, then the run's texts. */
function transcriptLines(
  segments: TranscriptLine[],
  names: SpeakerNames,
  header: (name: string) => string,
): string[] {
  const lines: string[] = [];
  let previous: string | null = null;
  for (const segment of segments) {
    const name = speakerNameOf(segment, names);
    if (name !== previous) lines.push("", header(name));
    previous = name;
    if (segment.text) lines.push(segment.text);
  }
  return lines;
}

export function transcriptToText(
  segments: TranscriptLine[],
  names: SpeakerNames,
  title?: string,
): string {
  if (segments.length === 0) return TRANSCRIPT_EMPTY;
  const head = title ? [`${title} - Transcript`, ""] : [];
  return [...head, ...transcriptLines(segments, names, (name) => `${name}:`)].join("\n");
}

export function transcriptToMarkdown(
  segments: TranscriptLine[],
  names: SpeakerNames,
  title?: string,
): string {
  if (segments.length === 0) return `# Transcription\n\n${TRANSCRIPT_EMPTY}`;
  const head = title ? [`${title} - Transcript`, ""] : [];
  return [...head, ...transcriptLines(segments, names, (name) => `**${name}:**`)].join("\n");
}
