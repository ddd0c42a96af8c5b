/** A transcript segment as the server sends it, with `id` and `text` always set. */
export interface TranscriptLine {
  id: string;
  text: string;
  [field: string]: unknown;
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
    if (typeof segment !== "object" || segment === null) return;
    const fields = segment as Record<string, unknown>;
    const text = typeof fields.text === "string" ? fields.text : fields.originalText;
    if (typeof text !== "string") return;
    const id =
      typeof fields.id === "string" || typeof fields.id === "number"
        ? String(fields.id)
        : `segment-${i}`;
    lines.push({ ...fields, id, text });
  });
  return lines;
}
