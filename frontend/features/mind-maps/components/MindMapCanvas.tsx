import { memo, useMemo, type Ref } from "react";
import type { MindMapNode } from "../lib/mind-map-node.ts";
import type { Offset, Size } from "../lib/viewer-transform.ts";
import { ClusterMindMapRenderer } from "./ClusterMindMapRenderer.tsx";
import { MindMapRenderer } from "./MindMapRenderer.tsx";
import { MindMapViewer, type MindMapViewerHandle } from "./MindMapViewer.tsx";

/** A map ready to draw: a flow or context model, a cluster model, or the flow form of a speaker map. */
export interface DrawableMindMap {
  type: string;
  getAllNodes(): MindMapNode[];
  nodes?: unknown;
  maps?: readonly (readonly MindMapNode[])[];
}

export interface MindMapCanvasProps {
  mindMap: DrawableMindMap;
  canvasSize: Size;
  zoomLevel?: number;
  onZoomChange?: (scale: number) => void;
  centerOffset?: Offset;
  fitToView?: boolean;
  disableInteraction?: boolean;
  disableNodeShadows?: boolean;
  ref?: Ref<MindMapViewerHandle>;
}

interface MindMapDrawingProps {
  mindMap: DrawableMindMap;
  canvasWidth: number;
  canvasHeight: number;
  disableNodeShadows?: boolean;
}

/** The map drawn by its renderer; memoised so that the viewer's moves never reach it. */
export const MindMapDrawing = memo(function MindMapDrawing({
  mindMap,
  canvasWidth,
  canvasHeight,
  disableNodeShadows = false,
}: MindMapDrawingProps) {
  const flow = useMemo(() => ({ nodes: mindMap.getAllNodes() }), [mindMap]);
  if (mindMap.type === "cluster" && mindMap.maps) {
    return (
      <ClusterMindMapRenderer
        clusterMindMap={{ maps: mindMap.maps }}
        canvasWidth={canvasWidth}
        canvasHeight={canvasHeight}
        disableNodeShadows={disableNodeShadows}
      />
    );
  }
  return (
    <MindMapRenderer
      mindMap={flow}
      canvasWidth={canvasWidth}
      canvasHeight={canvasHeight}
      disableNodeShadows={disableNodeShadows}
    />
  );
});

export function MindMapCanvas({
  mindMap,
  canvasSize,
  disableNodeShadows,
  ref,
  ...viewer
}: MindMapCanvasProps) {
  return (
    <MindMapViewer ref={ref} mindMap={mindMap} canvasSize={canvasSize} {...viewer}>
      <MindMapDrawing
        mindMap={mindMap}
        canvasWidth={canvasSize.width}
        canvasHeight={canvasSize.height}
        disableNodeShadows={disableNodeShadows}
      />
    </MindMapViewer>
  );
}
