import { memo, type CSSProperties } from "react";
import { MIND_MAP_LAYOUT } from "../lib/layout-constants.ts";
import type { NodePosition } from "../lib/layout-engine.ts";
import type { MindMapNode } from "../lib/mind-map-node.ts";
import { blendColors, resolveNodeColor } from "../lib/node-colors.ts";

export interface MindMapNodeBoxProps {
  node: MindMapNode;
  position: NodePosition;
  /** Whether this is the map's root, drawn in black on white. */
  isRoot: boolean;
  disableShadows?: boolean;
}

const SHADOW = `0 2px ${MIND_MAP_LAYOUT.nodeShadowBlur}px ${MIND_MAP_LAYOUT.nodeShadowSpread}px rgba(0, 0, 0, ${MIND_MAP_LAYOUT.nodeShadowOpacity})`;

export function nodeBoxColors(
  node: MindMapNode,
  isRoot: boolean,
): { background: string; color: string } {
  if (isRoot) return { background: "#FFFFFF", color: "#000000" };
  const color = resolveNodeColor(node.color);
  return { background: blendColors("#FFFFFF", color, MIND_MAP_LAYOUT.nodeColorBlendAmount), color };
}

export const MindMapNodeBox = memo(function MindMapNodeBox({
  node,
  position,
  isRoot,
  disableShadows = false,
}: MindMapNodeBoxProps) {
  const { background, color } = nodeBoxColors(node, isRoot);
  const style: CSSProperties = {
    position: "absolute",
    left: position.x - 75,
    top: position.y - 20,
    boxSizing: "border-box",
    padding: MIND_MAP_LAYOUT.nodePadding,
    minWidth: MIND_MAP_LAYOUT.nodeMinWidth,
    maxWidth: 300,
    borderRadius: MIND_MAP_LAYOUT.nodeBorderRadius,
    border: `${MIND_MAP_LAYOUT.nodeBorderWidth}px solid ${color}`,
    background,
    color,
    boxShadow: disableShadows ? "none" : SHADOW,
    textAlign: "center",
    fontSize: 14,
    fontWeight: 400,
    overflowWrap: "break-word",
    whiteSpace: "normal",
  };
  return (
    <div data-node-id={node.nodeId} style={style}>
      {node.title}
    </div>
  );
});
