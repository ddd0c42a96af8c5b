import { MIND_MAP_LAYOUT } from "./layout-constants.ts";
import type { MindMapLayout } from "./layout-engine.ts";

export interface LayoutBox {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** The box the positioned nodes cover, each taken as the nominal node size around its anchor. */
export function layoutBox(layout: MindMapLayout): LayoutBox | undefined {
  if (layout.size === 0) return undefined;
  const halfWidth = MIND_MAP_LAYOUT.nodeWidth / 2;
  const halfHeight = MIND_MAP_LAYOUT.nodeHeight / 2;
  let left = Infinity;
  let right = -Infinity;
  let top = Infinity;
  let bottom = -Infinity;
  for (const { x, y } of layout.values()) {
    left = Math.min(left, x - halfWidth);
    right = Math.max(right, x + halfWidth);
    top = Math.min(top, y - halfHeight);
    bottom = Math.max(bottom, y + halfHeight);
  }
  return { left, top, width: Math.max(1, right - left), height: Math.max(1, bottom - top) };
}

export function centerLayout(layout: MindMapLayout, width: number, height: number): MindMapLayout {
  const box = layoutBox(layout);
  if (!box) return layout;
  const dx = Math.max((width - box.width) / 2, 0) - box.left;
  const dy = Math.max((height - box.height) / 2, 0) - box.top;
  return new Map([...layout].map(([id, p]) => [id, { x: p.x + dx, y: p.y + dy, level: p.level }]));
}
