// The public fetch sends a summarization flat; the recording page's parts read the nested form.
import type { Summarization } from "../../summaries";

type Raw = Record<string, unknown>;

const STATUS_KEYS = [
  "v2ActionItemsStatus",
  "v2MindMapStatus",
  "contextMindMapStatus",
  "clusterMindMapStatus",
  "speakerMindMapStatus",
] as const;

export function toSummarization(flat: Raw | null | undefined): Summarization | undefined {
  if (!flat) return undefined;
  const statuses = Object.fromEntries(STATUS_KEYS.map((key) => [key, flat[key]]));
  return {
    summarizationId: (flat.summarizationId ?? flat.id) as string | undefined,
    createdAt: flat.createdAt,
    updatedAt: flat.updatedAt,
    processingStatus: flat.processingStatus,
    summary: flat.summary,
    actionItems: flat.actionItems,
    ...statuses,
    v2: {
      summary: flat.v2Summary,
      actionItems: flat.v2ActionItems,
      mindMap: flat.v2MindMap,
      flowMindMap: flat.v2MindMap,
      speakerMindMap: flat.speakerMindMap,
      contextMindMap: flat.contextMindMap,
      clusterMindMap: flat.clusterMindMap,
    },
  };
}
