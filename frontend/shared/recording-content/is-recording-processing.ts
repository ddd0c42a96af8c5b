// Whether the backend is still working on a recording: the recording page polls while it is,
// and the upload side's summary polling waits for it to end.
import type { RecordingDetails } from "../types/recording";

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const lowered = (value: unknown): string | undefined =>
  typeof value === "string" ? value.toLowerCase() : undefined;

export const isInProgressStatus = (value: unknown): boolean => {
  const status = lowered(value);
  return status === "processing" || status === "pending";
};

const nonEmptyText = (value: unknown): boolean => typeof value === "string" && value !== "";

function hasText(summary: unknown): boolean {
  if (nonEmptyText(summary)) return true;
  return isObject(summary) && (nonEmptyText(summary.markdown) || nonEmptyText(summary.content));
}

// The v2 part wins when it has a summary at all, even an empty one.
function versionHasSummary(version: Record<string, unknown>): boolean {
  const v2 = isObject(version.v2) ? version.v2 : undefined;
  if (v2 && v2.summary !== undefined && v2.summary !== null) return hasText(v2.summary);
  return hasText(version.summary);
}

export function isRecordingProcessing(details: RecordingDetails | null | undefined): boolean {
  if (!details) return false;
  const tags = Array.isArray(details.tags) ? details.tags : [];
  const highlights = tags.some((tag) => isObject(tag) && lowered(tag.name) === "highlights");
  const versions = isObject(details.summarizations)
    ? Object.values(details.summarizations).filter(isObject)
    : [];
  const anyVersionInProgress = versions.some((v) => isInProgressStatus(v.processingStatus));
  if (versions.some(versionHasSummary) && !anyVersionInProgress) return false;

  const metadata = isObject(details.metadata) ? details.metadata : {};
  const summarizing =
    metadata.isProcessingSummarization === true ||
    isInProgressStatus(metadata.summarizationStatus) ||
    anyVersionInProgress;

  const transcription = isObject(details.transcription) ? details.transcription : {};
  const transcriptStatus = lowered(
    transcription.processingStatus ?? metadata.transcriptionStatus ?? undefined,
  );
  const transcribing =
    !highlights &&
    (metadata.isProcessingTranscription === true || isInProgressStatus(transcriptStatus));
  const completed = transcriptStatus === "completed";
  const stillTranscribing = transcribing && !completed;
  const awaitingSummary = !highlights && !stillTranscribing && completed && versions.length === 0;
  return summarizing || awaitingSummary || stillTranscribing;
}
