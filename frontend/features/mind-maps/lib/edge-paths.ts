import { MIND_MAP_LAYOUT } from "./layout-constants.ts";
import type { LayoutTree, MindMapLayout } from "./layout-engine.ts";
import { hexToRgba, resolveNodeColor } from "./node-colors.ts";

export interface EdgePath {
  key: string;
  d: string;
  stroke: string;
}

/** Where a connector leaves a parent and reaches a child, relative to the node anchor. */
const ANCHOR_OFFSET = 75;
const TRUNK_OFFSET = 150;
const EDGE_ALPHA = 0.7;

function bracket(
  parentId: string,
  parent: { x: number; y: number },
  kids: Array<{ id: string; x: number; y: number }>,
  stroke: string,
): EdgePath[] {
  const radius = MIND_MAP_LAYOUT.connectorCornerRadius;
  const trunk = parent.x + TRUNK_OFFSET;
  const sorted = [...kids].sort((a, b) => a.y - b.y);
  const first = sorted[0]!;
  const last = sorted[sorted.length - 1]!;
  const paths: EdgePath[] = [
    {
      key: `${parentId}:stem`,
      d: `M ${parent.x + ANCHOR_OFFSET} ${parent.y} L ${trunk} ${parent.y}`,
      stroke,
    },
    { key: `${parentId}:trunk`, d: `M ${trunk} ${first.y} L ${trunk} ${last.y - radius}`, stroke },
  ];
  for (const kid of sorted.slice(0, -1)) {
    paths.push({
      key: `${parentId}>${kid.id}`,
      d: `M ${trunk} ${kid.y} L ${kid.x - ANCHOR_OFFSET} ${kid.y}`,
      stroke,
    });
  }
  paths.push({
    key: `${parentId}>${last.id}`,
    d: `M ${trunk} ${last.y - radius} Q ${trunk} ${last.y} ${trunk + radius} ${last.y} L ${last.x - ANCHOR_OFFSET} ${last.y}`,
    stroke,
  });
  return paths;
}

function curve(
  parentId: string,
  parent: { x: number; y: number },
  kid: { id: string; x: number; y: number },
  stroke: string,
): EdgePath {
  const sx = parent.x + ANCHOR_OFFSET;
  const sy = parent.y;
  const ex = kid.x - ANCHOR_OFFSET;
  const ey = kid.y;
  const c = Math.min(0.4 * Math.hypot(ex - sx, ey - sy), 100);
  const dy = ey - sy;
  return {
    key: `${parentId}>${kid.id}`,
    d: `M ${sx} ${sy} C ${sx + c} ${sy + 0.2 * dy} ${ex - c} ${ey - 0.2 * dy} ${ex} ${ey}`,
    stroke,
  };
}

/** The connector paths of a laid-out tree: a bracket for a fan of leaves, else one curve per child. */
export function edgePaths(tree: LayoutTree, layout: MindMapLayout): EdgePath[] {
  const paths: EdgePath[] = [];
  for (const parentNode of tree.placed) {
    const parent = layout.get(parentNode.nodeId);
    const kids = (tree.children.get(parentNode.nodeId) ?? []).filter((kid) =>
      layout.has(kid.nodeId),
    );
    if (!parent || kids.length === 0) continue;
    const points = kids.map((kid) => ({ id: kid.nodeId, ...layout.get(kid.nodeId)! }));
    const allLeaves = kids.every((kid) => !tree.children.has(kid.nodeId));
    if (kids.length >= 2 && allLeaves) {
      paths.push(
        ...bracket(
          parentNode.nodeId,
          parent,
          points,
          hexToRgba(resolveNodeColor(kids[0]!.color), EDGE_ALPHA),
        ),
      );
    } else {
      kids.forEach((kid, index) =>
        paths.push(
          curve(
            parentNode.nodeId,
            parent,
            points[index]!,
            hexToRgba(resolveNodeColor(kid.color), EDGE_ALPHA),
          ),
        ),
      );
    }
  }
  return paths;
}
