import type { MindMapNode } from "./mind-map-node.ts";
import { calculateMaxChildrenAtLevel, calculateTreeDepth } from "./tree-depth.ts";

export interface CanvasBounds {
  width: number;
  height: number;
}

const MIN_SIDE = 300;
const LEVEL_WIDTH = 200 + 150;
const ROW_HEIGHT = 80 + 220;

function atLeastMin(width: number, height: number): CanvasBounds {
  return { width: Math.max(MIN_SIDE, width), height: Math.max(MIN_SIDE, height) };
}

export function flowCanvasBounds(nodes: readonly MindMapNode[]): CanvasBounds {
  if (nodes.length === 0) return atLeastMin(0, 0);
  const depth = calculateTreeDepth(nodes);
  const widestGroup = calculateMaxChildrenAtLevel(nodes);
  return atLeastMin(depth * LEVEL_WIDTH + 500, 5 * widestGroup * ROW_HEIGHT + 500);
}

export function clusterCanvasBounds(clusters: readonly (readonly MindMapNode[])[]): CanvasBounds {
  if (clusters.every((cluster) => cluster.length === 0)) return atLeastMin(0, 0);
  const largest = Math.max(...clusters.map((cluster) => cluster.length));
  const columns = Math.max(1, Math.ceil(clusters.length / 2));
  const rows = Math.ceil(clusters.length / columns);
  return atLeastMin(columns * 800 + 1000, rows * largest * 150 + 1000);
}

export function speakerCanvasBounds(
  speakers: ReadonlyMap<string, readonly MindMapNode[]>,
): CanvasBounds {
  const lists = [...speakers.values()];
  const all = lists.flat();
  if (all.length === 0) return atLeastMin(0, 0);
  const count = Math.max(1, lists.length);
  const largest = Math.max(...lists.map((list) => list.length));
  return atLeastMin(
    (3 + calculateTreeDepth(all)) * LEVEL_WIDTH + 1000,
    count * largest * ROW_HEIGHT + 1000,
  );
}
