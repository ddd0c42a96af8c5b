import { MindMap } from "./mind-map-models.ts";
import { MIND_MAP_TYPES, MIND_MAP_TYPE_LABELS, type MindMapType } from "./mind-map-types.ts";

type Fields = Record<string, unknown>;

function fields(value: unknown): Fields {
  return value && typeof value === "object" ? (value as Fields) : {};
}

function present(value: unknown): boolean {
  return value !== undefined && value !== null && value !== "";
}

function firstPresent(...values: unknown[]): unknown {
  return values.find(present);
}

/** Where each kind of map sits in a summarization: its own field first, else the one inside `v2`. */
export function mindMapSources(summarization: unknown): Partial<Record<MindMapType, unknown>> {
  const own = fields(summarization);
  const v2 = fields(own.v2);
  const sources: Partial<Record<MindMapType, unknown>> = {
    flow: firstPresent(own.v2MindMap, v2.mindMap, own.flowMindMap, v2.flowMindMap),
    context: firstPresent(own.contextMindMap, v2.contextMindMap),
    cluster: firstPresent(own.clusterMindMap, v2.clusterMindMap),
    speaker: firstPresent(own.speakerMindMap, v2.speakerMindMap),
  };
  return Object.fromEntries(Object.entries(sources).filter(([, source]) => present(source)));
}

export function availableKinds(sources: Partial<Record<MindMapType, unknown>>): MindMapType[] {
  return MIND_MAP_TYPES.filter((kind) => present(sources[kind]));
}

export function defaultKind(kinds: readonly MindMapType[]): MindMapType | undefined {
  return kinds.includes("flow") ? "flow" : kinds[0];
}

/** A model as it is, a JSON text or object read through `MindMap.fromJson`; anything unreadable is no map. */
export function readMindMap(source: unknown): MindMap | undefined {
  if (source instanceof MindMap) return source;
  try {
    const value: unknown = typeof source === "string" ? JSON.parse(source) : source;
    if (value && typeof value === "object" && "type" in value)
      return MindMap.fromJson(value as Fields);
  } catch (error) {
    console.error("Failed to parse mind map data:", error);
  }
  return undefined;
}

export function isEmptyMindMap(map: MindMap | undefined): boolean {
  if (!map) return true;
  switch (map.type) {
    case "flow":
    case "context":
      return map.getAllNodes().length === 0;
    case "cluster":
      return (map as { maps?: unknown[] }).maps?.length ? false : true;
    case "speaker": {
      const nodes = (map as { nodes?: Map<string, unknown> }).nodes;
      return !nodes || ![...nodes.values()].some((list) => Array.isArray(list) && list.length > 0);
    }
    default:
      return true;
  }
}

export function slug(text: string): string {
  return text
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-+|-+$/g, "");
}

/** "weekly-sync-4-flow-map": the recording title's slug, then the kind's. */
export function mindMapFileBase(
  kind: MindMapType | undefined,
  recordingTitle: string | undefined,
): string {
  const kindSlug = (kind && slug(MIND_MAP_TYPE_LABELS[kind])) || "mindmap";
  const titleSlug = slug(recordingTitle ?? "");
  return titleSlug ? `${titleSlug}-${kindSlug}` : kindSlug;
}
