// Lays the edits the server has not taken over a recording's details, wherever they came from.
import type { RecordingDetails } from "../types/recording";
import type { PendingEdits, PendingRecordingFields } from "./pending-edits-store";

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** A version's summary becomes `{markdown}`: in `v2` when it has a v2 summary, never creating one. */
export function withSummaryMarkdown(
  details: RecordingDetails,
  summarizationId: string,
  markdown: string,
): RecordingDetails {
  const versions = isObject(details.summarizations) ? details.summarizations : null;
  const version = versions?.[summarizationId];
  if (!versions || !isObject(version)) return details;
  const v2 = isObject(version.v2) ? version.v2 : null;
  const changed =
    v2 && "summary" in v2
      ? { ...version, v2: { ...v2, summary: { markdown } } }
      : { ...version, summary: { markdown } };
  return { ...details, summarizations: { ...versions, [summarizationId]: changed } };
}

export function withRecordingFields(
  details: RecordingDetails,
  fields: PendingRecordingFields,
): RecordingDetails {
  if (!isObject(details.recording)) return details;
  const recording = { ...details.recording };
  if (fields.title !== undefined) recording.title = fields.title;
  if (fields.description !== undefined) recording.description = fields.description;
  return { ...details, recording };
}

export function applyPendingEdits(
  details: RecordingDetails | undefined,
  recordingId: string,
  edits: PendingEdits,
): RecordingDetails | undefined {
  if (!details) return details;
  let result = details;
  for (const [summarizationId, edit] of Object.entries(edits.summaries)) {
    if (edit.recordingId === recordingId) {
      result = withSummaryMarkdown(result, summarizationId, edit.markdown);
    }
  }
  const fields = edits.recordings[recordingId];
  return fields ? withRecordingFields(result, fields) : result;
}

export function hasPendingEditsFor(recordingId: string, edits: PendingEdits): boolean {
  return (
    recordingId in edits.recordings ||
    Object.values(edits.summaries).some((edit) => edit.recordingId === recordingId)
  );
}
