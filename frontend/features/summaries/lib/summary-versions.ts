import {
  hasSummaryContent,
  hasTranscriptContent,
  tabContentState,
  type TabContentState,
} from "../../../shared/recording-content";
import { normalizeActionItems, type SummaryActionItem } from "./action-items";

/** One generation of a recording's summary, as the backend sends it. */
export type Summarization = Record<string, unknown> & { summarizationId?: string };

export interface SummaryMetadata {
  transcriptionStatus?: string | null;
  isProcessingTranscription?: boolean | null;
  summarizationStatus?: string | null;
  isProcessingSummarization?: boolean | null;
}

export interface VersionStates {
  summaryState: TabContentState;
  actionItemsState: TabContentState;
  mindMapState: TabContentState;
}

type Json = Record<string, unknown>;
const isObject = (value: unknown): value is Json =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const lower = (value: unknown) => (typeof value === "string" ? value.toLowerCase() : undefined);
const present = (value: unknown) => value !== undefined && value !== null;

function timeOf(version: Summarization): number {
  const stamp = version.updatedAt ?? version.createdAt;
  const time =
    typeof stamp === "string" || typeof stamp === "number" ? new Date(stamp).getTime() : NaN;
  return Number.isNaN(time) ? 0 : time;
}

/** Newest first by update (else creation) time; an unreadable time counts as 0. */
export function orderSummarizations(
  map: Record<string, Summarization> | null | undefined,
): Summarization[] {
  return Object.values(map ?? {})
    .filter(isObject)
    .map((version, i) => ({ version, time: timeOf(version), i }))
    .sort((a, b) => b.time - a.time || a.i - b.i)
    .map(({ version }) => version);
}

const v2Of = (version: Summarization | undefined): Json =>
  isObject(version?.v2) ? (version.v2 as Json) : {};

export function summaryContentOf(version: Summarization | undefined): unknown {
  if (!version) return undefined;
  return v2Of(version).summary ?? version.summary ?? undefined;
}

export function actionItemsOf(version: Summarization | undefined): SummaryActionItem[] {
  if (!version) return [];
  return normalizeActionItems(v2Of(version).actionItems ?? version.actionItems);
}

/** A version still being written wins; then a finished one with a summary; then the newest. */
export function defaultSummarization(ordered: Summarization[]): Summarization | undefined {
  const busy = ordered.find((v) =>
    ["processing", "pending"].includes(lower(v.processingStatus) ?? ""),
  );
  if (busy) return busy;
  const finished = ordered.find(
    (v) =>
      lower(v.processingStatus) === "completed" && (present(v2Of(v).summary) || present(v.summary)),
  );
  return finished ?? ordered[0];
}

export function deriveVersionStates(
  shown: Summarization | undefined,
  metadata: SummaryMetadata | null | undefined,
  transcription: Json | null | undefined,
): VersionStates {
  const meta = metadata ?? {};
  const transcriptStatus = lower(transcription?.processingStatus ?? meta.transcriptionStatus);
  const transcriptDone = transcriptStatus === "completed" && hasTranscriptContent(transcription);
  const transcriptBusy =
    Boolean(meta.isProcessingTranscription) ||
    transcriptStatus === "processing" ||
    transcriptStatus === "pending";

  const content = summaryContentOf(shown);
  const ownStatus = lower(shown?.processingStatus);
  let summaryState: TabContentState;
  if (!shown && (transcriptDone || transcriptBusy)) summaryState = "processing";
  else if (
    shown &&
    !hasSummaryContent(content) &&
    !["failed", "error", "completed"].includes(ownStatus ?? "")
  ) {
    summaryState = "processing";
  } else {
    summaryState = tabContentState(
      (shown?.processingStatus as string | undefined) ?? meta.summarizationStatus,
      meta.isProcessingSummarization ?? undefined,
      hasSummaryContent(content),
    );
  }

  const items = actionItemsOf(shown);
  const statusOf = (key: string) => {
    const holder = shown?.[key];
    return isObject(holder) && typeof holder.status === "string" ? holder.status : undefined;
  };
  let actionItemsState: TabContentState;
  if (summaryState === "processing") actionItemsState = "processing";
  else if (summaryState === "error" && items.length === 0) actionItemsState = "error";
  else
    actionItemsState = tabContentState(
      statusOf("v2ActionItemsStatus"),
      undefined,
      items.length > 0,
    );

  let mindMapState: TabContentState;
  if (summaryState === "processing") mindMapState = "processing";
  else {
    const status = [
      "v2MindMapStatus",
      "contextMindMapStatus",
      "clusterMindMapStatus",
      "speakerMindMapStatus",
    ]
      .map(statusOf)
      .find((s) => s !== undefined && s !== "");
    const v2 = v2Of(shown);
    const maps = [
      v2.mindMap,
      v2.flowMindMap,
      shown?.flowMindMap,
      shown?.contextMindMap,
      shown?.clusterMindMap,
      shown?.speakerMindMap,
    ];
    mindMapState = tabContentState(status, undefined, maps.some(present));
  }
  return { summaryState, actionItemsState, mindMapState };
}
