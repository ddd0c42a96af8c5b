// What the recording page shows, derived from its data: which tabs, whether the server is
// still at work, and whether the user has to ask for a summary.
import { tabContentState, type TabContentState } from "../../../shared/recording-content";
import { parseServerDate } from "../../../shared/lib/server-date";
import type { RecordingDetails } from "../../../shared/types/recording";

export const TABS = [
  { id: "summary", label: "Summary" },
  { id: "action", label: "Actions" },
  { id: "mindmap", label: "Mind Map" },
  { id: "transcription", label: "Transcript" },
] as const;

export type TabId = (typeof TABS)[number]["id"];

/** A recording made within this window may still be waiting for the server to start on it. */
export const AWAITING_TRANSCRIPTION_WINDOW_MS = 180_000;
/** How long a generation started from the page counts as running without the server saying so. */
export const GENERATION_REQUEST_HOLD_MS = 60_000;

type Raw = Record<string, unknown>;
const isObject = (value: unknown): value is Raw =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const lower = (value: unknown) => (typeof value === "string" ? value.toLowerCase() : undefined);
const FINAL = new Set(["completed", "failed", "error"]);

export function isDailyHighlights(recordingId: string, details: RecordingDetails | undefined) {
  const recording = isObject(details?.recording) ? details.recording : {};
  const tags = Array.isArray(details?.tags) ? details.tags : [];
  return (
    recording.recordingType === "daily_highlights" ||
    recordingId.startsWith("daily-highlights-") ||
    tags.some((tag) => isObject(tag) && lower(tag.name) === "highlights")
  );
}

export function tabsFor(dailyHighlights: boolean) {
  return dailyHighlights ? TABS.filter((t) => t.id === "summary" || t.id === "action") : TABS;
}

export function transcriptState(details: RecordingDetails | undefined, segmentCount: number) {
  const transcription = isObject(details?.transcription) ? details.transcription : {};
  const metadata = isObject(details?.metadata) ? details.metadata : {};
  const status = (transcription.processingStatus ?? metadata.transcriptionStatus) as
    string | undefined;
  return tabContentState(status, metadata.isProcessingTranscription === true, segmentCount > 0);
}

export interface PageStateInput {
  details: RecordingDetails | undefined;
  recordingId: string;
  autoTranscription: unknown;
  summaryState: TabContentState;
  actionItemsState: TabContentState;
  mindMapState: TabContentState;
  transcriptState: TabContentState;
  generationRequested: boolean;
  isInitialFetching: boolean;
  hasSummaryText: boolean;
  now: number;
}

export function awaitingAutoTranscription(input: PageStateInput): boolean {
  const { details } = input;
  const recording = isObject(details?.recording) ? details.recording : null;
  if (input.autoTranscription === false || !recording) return false;
  if (isDailyHighlights(input.recordingId, details)) return false;
  if (input.summaryState !== "empty" || input.transcriptState !== "empty") return false;
  const transcription = isObject(details?.transcription) ? details.transcription : {};
  const metadata = isObject(details?.metadata) ? details.metadata : {};
  const versions = isObject(details?.summarizations) ? Object.values(details.summarizations) : [];
  const statuses = [
    transcription.processingStatus ?? metadata.transcriptionStatus,
    metadata.summarizationStatus,
    ...versions.map((v) => (isObject(v) ? v.processingStatus : undefined)),
  ];
  if (statuses.some((s) => FINAL.has(lower(s) ?? ""))) return false;
  const created = Date.parse(String(recording.createdAt ?? recording.recordingAt ?? ""));
  return !Number.isNaN(created) && input.now - created < AWAITING_TRANSCRIPTION_WINDOW_MS;
}

export function derivePageState(input: PageStateInput) {
  const awaiting = awaitingAutoTranscription(input);
  const globalProcessing =
    input.generationRequested ||
    input.isInitialFetching ||
    awaiting ||
    [
      input.summaryState,
      input.actionItemsState,
      input.mindMapState,
      input.transcriptState,
    ].includes("processing");
  const tags = Array.isArray(input.details?.tags) ? input.details.tags : [];
  const transcriptionUnavailable =
    input.autoTranscription === false &&
    input.transcriptState === "empty" &&
    !globalProcessing &&
    !tags.some((tag) => isObject(tag) && lower(tag.name) === "highlights") &&
    !input.hasSummaryText;
  return { awaiting, globalProcessing, transcriptionUnavailable };
}

export interface ShimmerInput {
  rewriteGenerating: boolean;
  generationRequested: boolean;
  summaryState: TabContentState;
  hasSummaryText: boolean;
}

/** Whether the moving shimmer covers the content: new text is on its way over the shown one. */
export function showsContentShimmer(input: ShimmerInput): boolean {
  return (
    input.rewriteGenerating ||
    (input.hasSummaryText && (input.generationRequested || input.summaryState === "processing"))
  );
}

export type ActionItemsScope =
  { recordingId: string } | { dateRange: { start: string; end: string } };

/**
 * Whose actions the actions tab lists: the recording's own, or, for daily highlights, those
 * of the recording's whole day in UTC. Highlights without a readable time keep their own.
 */
export function actionItemsScope(
  recordingId: string,
  details: RecordingDetails | undefined,
  dailyHighlights: boolean,
): ActionItemsScope {
  if (!dailyHighlights) return { recordingId };
  const recording = isObject(details?.recording) ? details.recording : {};
  const time = (value: unknown) => {
    const date = typeof value === "string" || value instanceof Date ? parseServerDate(value) : null;
    return date && !Number.isNaN(date.getTime()) ? date : null;
  };
  const at = time(recording.recordingAt) ?? time(recording.createdAt);
  if (!at) return { recordingId };
  const day = at.toISOString().slice(0, 10);
  return { dateRange: { start: `${day}T00:00:00.000Z`, end: `${day}T23:59:59.999Z` } };
}

export interface SummarySettingsLike {
  templateName?: unknown;
  themeName?: unknown;
  themeId?: unknown;
  theme_id?: unknown;
}

export function templateLabel(
  settings: SummarySettingsLike | null | undefined,
  themes: { themeId: string; title: string }[],
): string {
  if (!settings) return "";
  const text = (value: unknown) => (typeof value === "string" && value !== "" ? value : undefined);
  const themeId = text(settings.themeId) ?? text(settings.theme_id);
  return (
    text(settings.templateName) ??
    text(settings.themeName) ??
    (themeId === "auto_detect" ? "Auto" : undefined) ??
    (themeId ? themes.find((t) => t.themeId === themeId)?.title : undefined) ??
    themeId ??
    ""
  );
}

export interface PreviousMeeting {
  recordingId?: string;
  meetingTitle?: string;
  recordingTitle?: string;
  meetingStartTime?: string;
  meetingEndTime?: string;
  meetingDate?: string;
  recordingAt?: string;
  recordingDate?: string;
  summary?: string;
  actionItems?: string;
}

export function previousMeetings(details: RecordingDetails | undefined, recordingId: string) {
  const series = isObject(details?.recurringMeetingSeries) ? details.recurringMeetingSeries : {};
  const list = Array.isArray(series.previousMeetings) ? series.previousMeetings : [];
  return list.filter((m): m is PreviousMeeting => isObject(m) && m.recordingId !== recordingId);
}
