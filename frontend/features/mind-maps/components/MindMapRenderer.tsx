import { memo, useMemo } from "react";
import { edgePaths } from "../lib/edge-paths.ts";
import { centerLayout } from "../lib/layout-bounds.ts";
import { layoutMindMap } from "../lib/layout-engine.ts";
import { isRootNode, type MindMapNode } from "../lib/mind-map-node.ts";
import { MindMapEdges } from "./MindMapEdges.tsx";
import { MindMapNodeBox } from "./MindMapNodeBox.tsx";

export interface MindMapRendererProps {
  mindMap: { nodes: readonly MindMapNode[] };
  canvasWidth?: number;
  canvasHeight?: number;
  clustered?: boolean;
  disableNodeShadows?: boolean;
}

export const MindMapRenderer = memo(function MindMapRenderer({
  mindMap,
  canvasWidth = 2000,
  canvasHeight = 2000,
  clustered = false,
  disableNodeShadows = false,
}: MindMapRendererProps) {
  const nodes = mindMap.nodes;
  const drawing = useMemo(() => {
    const { tree, positions } = layoutMindMap(nodes, canvasWidth, canvasHeight);
    const layout = clustered ? centerLayout(positions, canvasWidth, canvasHeight) : positions;
    const rootId = (nodes.find(isRootNode) ?? nodes[0])?.nodeId;
    return { placed: tree.placed, layout, rootId, paths: edgePaths(tree, layout) };
  }, [nodes, canvasWidth, canvasHeight, clustered]);

  if (nodes.length === 0) return null;
  return (
    <div style={{ position: "relative", width: canvasWidth, height: canvasHeight }}>
      <MindMapEdges paths={drawing.paths} canvasWidth={canvasWidth} canvasHeight={canvasHeight} />
      {drawing.placed.map((node) => (
        <MindMapNodeBox
          key={node.nodeId}
          node={node}
          position={drawing.layout.get(node.nodeId)!}
          isRoot={node.nodeId === drawing.rootId}
          disableShadows={disableNodeShadows}
        />
      ))}
    </div>
  );
});
