import { memo } from "react";
import type { EdgePath } from "../lib/edge-paths.ts";
import { MIND_MAP_LAYOUT } from "../lib/layout-constants.ts";

export interface MindMapEdgesProps {
  paths: readonly EdgePath[];
  canvasWidth: number;
  canvasHeight: number;
}

export const MindMapEdges = memo(function MindMapEdges({
  paths,
  canvasWidth,
  canvasHeight,
}: MindMapEdgesProps) {
  return (
    <svg
      width={canvasWidth}
      height={canvasHeight}
      style={{ position: "absolute", left: 0, top: 0, pointerEvents: "none", overflow: "visible" }}
    >
      {paths.map((path) => (
        <path
          key={path.key}
          d={path.d}
          stroke={path.stroke}
          strokeWidth={MIND_MAP_LAYOUT.edgeStrokeWidth}
          fill="none"
        />
      ))}
    </svg>
  );
});
