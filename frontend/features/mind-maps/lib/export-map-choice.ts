import type { DrawableMindMap } from "../components/MindMapCanvas.tsx";
import { MIND_MAP_LAYOUT } from "./layout-constants.ts";
import { availableKinds, defaultKind, mindMapSources, readMindMap } from "./map-source.ts";
import type { SpeakerMindMap } from "./mind-map-models.ts";
import { speakerMindMapToNodes } from "./speaker-map.ts";
import type { Size } from "./viewer-transform.ts";

export interface ExportableMindMap {
  mindMap: DrawableMindMap;
  canvasSize: Size;
}

/**
 * The map an export draws for a summarization: the flow map when there is one, else the first
 * present; a speaker map in its flow form. None when unreadable or without nodes.
 */
export function exportableMindMap(summarization: unknown): ExportableMindMap | undefined {
  const sources = mindMapSources(summarization);
  const kind = defaultKind(availableKinds(sources));
  if (!kind) return undefined;
  const model = readMindMap(sources[kind]);
  if (!model) return undefined;
  const mindMap: DrawableMindMap =
    model.type === "speaker" ? speakerMindMapToNodes(model as SpeakerMindMap) : model;
  if (mindMap.getAllNodes().length === 0) return undefined;
  let canvasSize: Size;
  try {
    canvasSize = model.calculateCanvasBounds();
  } catch {
    canvasSize = { width: MIND_MAP_LAYOUT.minDimension, height: MIND_MAP_LAYOUT.minDimension };
  }
  return { mindMap, canvasSize };
}
