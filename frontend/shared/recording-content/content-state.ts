// Whether a tab of the recording page has something to show, is waiting, or failed.

export type TabContentState = "ready" | "processing" | "error" | "empty";

const nonBlank = (value: unknown): value is string =>
  typeof value === "string" && value.trim() !== "";
const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null;

export function tabContentState(
  status: string | null | undefined,
  isProcessing: boolean | undefined,
  hasContent: boolean,
): TabContentState {
  if (hasContent) return "ready";
  const lowered = status?.toLowerCase();
  if (isProcessing || lowered === "processing" || lowered === "pending") return "processing";
  if (lowered === "failed" || lowered === "error") return "error";
  return "empty";
}

export function hasSummaryContent(summary: unknown): boolean {
  if (typeof summary === "string") return summary.trim() !== "";
  if (!isObject(summary)) return false;
  return (
    nonBlank(summary.markdown) ||
    nonBlank(summary.content) ||
    (Array.isArray(summary.sections) && summary.sections.length > 0) ||
    (Array.isArray(summary.components) && summary.components.length > 0) ||
    (summary.tldr !== undefined && summary.tldr !== null) ||
    (summary.caption !== undefined && summary.caption !== null)
  );
}

export function hasTranscriptContent(transcription: unknown): boolean {
  if (!isObject(transcription)) return false;
  const content = transcription.transcription;
  if (typeof content === "string") return content.trim() !== "";
  if (!isObject(content)) return false;
  return (Array.isArray(content.segments) && content.segments.length > 0) || nonBlank(content.text);
}
