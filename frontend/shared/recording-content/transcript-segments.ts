/**
 * A transcript segment as the server sends it, with `id` and `text` always set. `rawIndex` is
 * the segment's position in the server's list, empty segments included: every edit addresses
 * the segment by it. A plain-text transcript has no such list, so its lines carry none.
 */
export interface TranscriptLine {
  id: string;
  text: string;
  rawIndex?: number;
  [field: string]: unknown;
}

const hasText = (value: unknown): value is string =>
  typeof value === "string" && value.trim() !== "";

/** The text a server segment shows: `text`, else `originalText`; null when it has none. */
export function segmentText(segment: unknown): string | null {
  if (typeof segment !== "object" || segment === null) return null;
  const fields = segment as Record<string, unknown>;
  if (hasText(fields.text)) return fields.text;
  return hasText(fields.originalText) ? fields.originalText : null;
}

export function normalizeTranscriptSegments(transcription: unknown): TranscriptLine[] {
  if (typeof transcription === "string") {
    return transcription
      .split("\n")
      .map((line) => line.trim())
      .filter((line) => line !== "")
      .map((text, i) => ({ id: `segment-${i}`, text }));
  }
  if (typeof transcription !== "object" || transcription === null) return [];
  const segments = (transcription as { segments?: unknown }).segments;
  if (!Array.isArray(segments)) return [];
  const lines: TranscriptLine[] = [];
  segments.forEach((segment: unknown, i) => {
    const text = segmentText(segment);
    if (text === null) return;
    const fields = segment as Record<string, unknown>;
    const id =
      typeof fields.id === "string" || typeof fields.id === "number"
        ? String(fields.id)
        : `segment-${i}`;
    lines.push({ ...fields, id, text, rawIndex: i });
  });
  return lines;
}
