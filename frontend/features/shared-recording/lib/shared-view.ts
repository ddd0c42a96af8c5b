// What the public view shows, worked out from the shared recording once.
import {
  hasSummaryContent,
  tabContentState,
  type TabContentState,
} from "../../../shared/recording-content";
import {
  applySpeakerNamesDeep,
  applySpeakerNamesToSummary,
  buildSpeakerNameMap,
  normalizeActionItems,
  normalizeTranscriptSegments,
  summaryToBlocks,
  type Summarization,
  type SummaryActionItem,
  type SummaryBlock,
  type TranscriptLine,
} from "../../summaries";
import type { SharedRecording } from "../api/get-shared-recording";
import { toSummarization } from "./shared-summarization";

type Raw = Record<string, unknown>;
const isObject = (value: unknown): value is Raw =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const present = (value: unknown) => value !== undefined && value !== null;

export interface SharedView {
  summarization: Summarization | undefined;
  summary: unknown;
  summaryBlocks: SummaryBlock[];
  actionItems: SummaryActionItem[];
  segments: TranscriptLine[];
  speakerNames: Map<string, string>;
  summaryState: TabContentState;
  actionItemsState: TabContentState;
  mindMapState: TabContentState;
  transcriptState: TabContentState;
  processing: boolean;
  /** Neither the summary nor the transcript is there yet: the placeholder stands in. */
  showPlaceholder: boolean;
}

function transcriptStateOf(status: unknown, segments: number): TabContentState {
  if (segments > 0) return "ready";
  const lowered = typeof status === "string" ? status.toLowerCase() : "";
  if (lowered === "processing" || lowered === "pending") return "processing";
  if (lowered === "failed" || lowered === "error") return "error";
  return "empty";
}

export function deriveSharedView(data: SharedRecording): SharedView {
  const speakers = isObject(data.recording?.speakers) ? data.recording.speakers : undefined;
  const summarization = toSummarization(isObject(data.summarization) ? data.summarization : null);
  const v2 = isObject(summarization?.v2) ? summarization.v2 : {};
  const summary = applySpeakerNamesToSummary(v2.summary ?? summarization?.summary, speakers);
  const actionItems = applySpeakerNamesDeep(
    normalizeActionItems(v2.actionItems ?? summarization?.actionItems),
    speakers,
  );
  const transcription = isObject(data.transcription) ? data.transcription : undefined;
  const segments = transcription ? normalizeTranscriptSegments(transcription.transcription) : [];

  const summaryBusy = ["processing", "pending"].includes(
    String(summarization?.processingStatus ?? "").toLowerCase(),
  );
  const summaryState = tabContentState(
    summarization?.processingStatus as string | undefined,
    undefined,
    hasSummaryContent(summary),
  );
  const hasMindMap = [v2.mindMap, v2.speakerMindMap, v2.contextMindMap, v2.clusterMindMap].some(
    present,
  );
  const actionItemsState: TabContentState = summaryBusy
    ? "processing"
    : actionItems.length > 0
      ? "ready"
      : "empty";
  const mindMapState: TabContentState = summaryBusy ? "processing" : hasMindMap ? "ready" : "empty";
  const transcriptState = transcriptStateOf(transcription?.processingStatus, segments.length);
  const processing = [summaryState, actionItemsState, mindMapState, transcriptState].includes(
    "processing",
  );
  return {
    summarization,
    summary,
    summaryBlocks: summaryToBlocks(summary),
    actionItems,
    segments,
    speakerNames: buildSpeakerNameMap(speakers),
    summaryState,
    actionItemsState,
    mindMapState,
    transcriptState,
    processing,
    showPlaceholder: processing && summaryState !== "ready" && transcriptState !== "ready",
  };
}
