// Whether the backend is still working on a recording, read from its detail reply.

type Loose = Record<string, unknown>;

const isObject = (value: unknown): value is Loose => typeof value === "object" && value !== null;
const lower = (value: unknown) => (typeof value === "string" ? value.toLowerCase() : "");
const inProgress = (status: unknown) => ["processing", "pending"].includes(lower(status));

function summaryHasContent(summary: unknown): boolean {
  if (typeof summary === "string") return summary.trim() !== "";
  if (!isObject(summary)) return false;
  return ["markdown", "content"].some(
    (key) => typeof summary[key] === "string" && (summary[key] as string).trim() !== "",
  );
}

function summarizationHasContent(summarization: Loose): boolean {
  const v2 = isObject(summarization.v2) ? summarization.v2 : {};
  return summaryHasContent(summarization.summary) || summaryHasContent(v2.summary);
}

/** False for no recording; true while a transcript or summary is still being made. */
export function isRecordingProcessing(recording: unknown): boolean {
  if (!isObject(recording)) return false;
  const summarizations = isObject(recording.summarizations)
    ? Object.values(recording.summarizations).filter(isObject)
    : Array.isArray(recording.summarizations)
      ? recording.summarizations.filter(isObject)
      : [];
  const summarizing = summarizations.some((s) => inProgress(s.processingStatus));
  if (summarizations.some(summarizationHasContent) && !summarizing) return false;

  const metadata = isObject(recording.metadata) ? recording.metadata : {};
  if (metadata.isProcessingSummarization === true || metadata.summarizationStatus || summarizing)
    return true;

  const tags = Array.isArray(recording.tags) ? recording.tags : [];
  const highlights = tags.some((tag) => lower(isObject(tag) ? tag.name : tag) === "highlights");
  if (highlights) return false;
  const transcription = isObject(recording.transcription) ? recording.transcription : {};
  const transcriptStatus = lower(transcription.processingStatus ?? metadata.transcriptionStatus);
  if (
    (metadata.isProcessingTranscription === true || inProgress(transcriptStatus)) &&
    transcriptStatus !== "completed"
  )
    return true;
  return transcriptStatus === "completed" && summarizations.length === 0;
}
