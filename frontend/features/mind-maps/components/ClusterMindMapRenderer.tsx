import { memo, useMemo } from "react";
import { CLUSTER_GAP, clusterSide } from "../lib/cluster-column.ts";
import type { MindMapNode } from "../lib/mind-map-node.ts";
import { MindMapRenderer } from "./MindMapRenderer.tsx";

export interface ClusterMindMapRendererProps {
  clusterMindMap: { maps: readonly (readonly MindMapNode[])[] };
  canvasWidth?: number;
  canvasHeight?: number;
  disableNodeShadows?: boolean;
}

export const ClusterMindMapRenderer = memo(function ClusterMindMapRenderer({
  clusterMindMap,
  canvasWidth = 2000,
  canvasHeight = 2000,
  disableNodeShadows = false,
}: ClusterMindMapRendererProps) {
  const clusters = useMemo(
    () => clusterMindMap.maps.map((nodes) => ({ nodes, type: "flow" as const })),
    [clusterMindMap.maps],
  );
  if (clusters.length === 0) return null;
  return (
    <div style={{ display: "flex", flexDirection: "column", gap: CLUSTER_GAP, width: canvasWidth }}>
      {clusters.map((cluster, index) => {
        const side = clusterSide(cluster.nodes.length, canvasWidth, canvasHeight);
        return (
          <div
            key={index}
            data-cluster={index + 1}
            style={{
              boxSizing: "border-box",
              width: side,
              height: side,
              border: "1px solid #2196F3",
              padding: 20,
            }}
          >
            <MindMapRenderer
              mindMap={cluster}
              canvasWidth={side - 40}
              canvasHeight={side - 40}
              clustered
              disableNodeShadows={disableNodeShadows}
            />
          </div>
        );
      })}
    </div>
  );
});
