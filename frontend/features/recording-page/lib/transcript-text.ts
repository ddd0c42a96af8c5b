// The transcript view's pure rules: what copying gives, where a segment splits, and what
// leaving an edited segment does.
import type { TranscriptLine } from "../../summaries";
import { formatClockMmSs } from "../../summaries";
import { labelOfSegment, segmentSpeakerName } from "../../speakers";

export interface CopyOptions {
  includeSpeaker: boolean;
  includeTimestamps: boolean;
}

const startOf = (segment: TranscriptLine) =>
  typeof segment.start === "number" ? formatClockMmSs(segment.start) : null;

function entry(header: string, text: string): string {
  if (header && text) return `${header}\n${text}`;
  return header || text;
}

/** Every segment: its speaker and start (what is there), then its text; a blank line between. */
export function copyAllText(segments: TranscriptLine[], names: Map<string, string>): string {
  return segments
    .map((segment) => {
      const header = [segmentSpeakerName(labelOfSegment(segment), names), startOf(segment)]
        .filter(Boolean)
        .join(" • ");
      return entry(header, segment.text.trim());
    })
    .join("\n\n");
}

/** The selected segments in transcript order, with the header parts the options ask for. */
export function copySelectedText(
  segments: TranscriptLine[],
  selected: Set<number>,
  names: Map<string, string>,
  options: CopyOptions,
): string {
  return segments
    .filter((segment) => segment.rawIndex !== undefined && selected.has(segment.rawIndex))
    .map((segment) => {
      const header = [
        options.includeSpeaker ? segmentSpeakerName(labelOfSegment(segment), names) : null,
        options.includeTimestamps ? startOf(segment) : null,
      ]
        .filter(Boolean)
        .join(" • ");
      return entry(header, segment.text.trim());
    })
    .filter((text) => text !== "")
    .join("\n\n");
}

export interface Part {
  text: string;
  speaker: string;
}

/** Two parts at the caret, both with the segment's speaker; null when either side is blank. */
export function splitAtCaret(text: string, caret: number, speaker: string): Part[] | null {
  const before = text.slice(0, caret).trim();
  const after = text.slice(caret).trim();
  if (!before || !after) return null;
  return [
    { text: before, speaker },
    { text: after, speaker },
  ];
}

/** Up to three parts around a selection, the selected one "UNKNOWN"; null with fewer than two. */
export function splitAtSelection(
  text: string,
  start: number,
  end: number,
  speaker: string,
): Part[] | null {
  const parts = [
    { text: text.slice(0, start).trim(), speaker },
    { text: text.slice(start, end).trim(), speaker: "UNKNOWN" },
    { text: text.slice(end).trim(), speaker },
  ].filter((part) => part.text !== "");
  return parts.length >= 2 ? parts : null;
}

export const splitSpeakerOf = (segment: TranscriptLine) => labelOfSegment(segment) || "UNKNOWN";

export type EditOutcome =
  { kind: "blank" } | { kind: "unchanged" } | { kind: "save"; text: string };

export function editOutcome(edited: string, before: string): EditOutcome {
  const trimmed = edited.trim();
  if (trimmed === "") return { kind: "blank" };
  if (trimmed === before.trim()) return { kind: "unchanged" };
  return { kind: "save", text: trimmed };
}
