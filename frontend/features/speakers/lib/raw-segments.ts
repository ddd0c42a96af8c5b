// Changes to the transcript in the cached detail. Segments are addressed by their position in
// the server's list, empty ones included, and every change keeps the other positions as they
// are, so the cache and the server keep naming the same segment by the same number.
import type { RecordingDetails } from "../../../shared/types/recording";
import { segmentText } from "../../../shared/recording-content";

export type RawSegment = Record<string, unknown>;

type Raw = Record<string, unknown>;
const isObject = (value: unknown): value is Raw =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** The server's segment list, or null when the transcript is plain text or absent. */
export function rawSegmentsOf(details: RecordingDetails | null | undefined): RawSegment[] | null {
  const transcription = isObject(details?.transcription) ? details.transcription : undefined;
  const body = transcription?.transcription;
  if (!isObject(body) || !Array.isArray(body.segments)) return null;
  return body.segments.map((segment) => (isObject(segment) ? segment : {}));
}

/** The details with `segments` as the list; a whole-text field is rebuilt from them. */
export function withRawSegments(
  details: RecordingDetails,
  segments: RawSegment[],
): RecordingDetails {
  const transcription = details.transcription as Raw;
  const body = transcription.transcription as Raw;
  const next: Raw = { ...body, segments };
  if ("text" in body) {
    next.text = segments
      .map(segmentText)
      .filter((value): value is string => value !== null)
      .join(" ");
  }
  return { ...details, transcription: { ...transcription, transcription: next } };
}

export function labelOfSegment(segment: Raw | undefined): string {
  if (!segment) return "";
  if (typeof segment.speakerLabel === "string" && segment.speakerLabel !== "")
    return segment.speakerLabel;
  return typeof segment.speaker === "string" ? segment.speaker : "";
}

export const relabelled = (segment: RawSegment, label: string): RawSegment => ({
  ...segment,
  speaker: label,
  speakerLabel: label,
});

export function withSegmentText(segments: RawSegment[], position: number, text: string) {
  return segments.map((segment, i) => (i === position ? { ...segment, text } : segment));
}

/** Replaces the one segment at `position` with `parts`, keeping every other position's segment. */
export function withSegmentReplaced(
  segments: RawSegment[],
  position: number,
  parts: RawSegment[],
): RawSegment[] {
  return [...segments.slice(0, position), ...parts, ...segments.slice(position + 1)];
}

export function withPositionsRelabelled(
  segments: RawSegment[],
  positions: Iterable<number>,
  label: string,
): RawSegment[] {
  const chosen = new Set(positions);
  return segments.map((segment, i) => (chosen.has(i) ? relabelled(segment, label) : segment));
}

/** Every segment whose label is one of `labels` takes `label` (empty clears it). */
export function withLabelsReplaced(
  segments: RawSegment[],
  labels: Iterable<string>,
  label: string,
): RawSegment[] {
  const from = new Set([...labels].filter((value) => value !== ""));
  return segments.map((segment) =>
    from.has(labelOfSegment(segment)) ? relabelled(segment, label) : segment,
  );
}

/** Shown segments (those with text) per label. */
export function countSegmentsByLabel(segments: RawSegment[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const segment of segments) {
    if (segmentText(segment) === null) continue;
    const label = labelOfSegment(segment);
    counts.set(label, (counts.get(label) ?? 0) + 1);
  }
  return counts;
}
