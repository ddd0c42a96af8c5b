import type { LayoutBox } from "./layout-bounds.ts";

export const CLUSTER_GAP = 100;
const CLUSTER_SIDE_PER_NODE = 400;

/** The side of a cluster's square box: 400 px per node, held inside the canvas. */
export function clusterSide(nodeCount: number, canvasWidth: number, canvasHeight: number): number {
  return Math.min(CLUSTER_SIDE_PER_NODE * Math.max(1, nodeCount), canvasWidth, canvasHeight);
}

/**
 * What a cluster map draws: its clusters' boxes stacked in one column from the canvas's top
 * left. Fitting the view to this, and not to one flow layout of every node, keeps the
 * clusters on screen.
 */
export function clusterColumnBox(
  maps: readonly (readonly unknown[])[],
  canvasWidth: number,
  canvasHeight: number,
): LayoutBox | undefined {
  if (maps.length === 0) return undefined;
  const sides = maps.map((nodes) => clusterSide(nodes.length, canvasWidth, canvasHeight));
  return {
    left: 0,
    top: 0,
    width: Math.max(1, ...sides),
    height: Math.max(
      1,
      sides.reduce((sum, side) => sum + side, 0) + CLUSTER_GAP * (sides.length - 1),
    ),
  };
}
