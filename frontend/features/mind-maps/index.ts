export { MindMapNode } from "./lib/mind-map-node.ts";
export {
  ClusterMindMap,
  ContextMindMap,
  FlowMindMap,
  MindMap,
  SpeakerMindMap,
} from "./lib/mind-map-models.ts";
export { MIND_MAP_TYPE_LABELS, MindMapType } from "./lib/mind-map-types.ts";
export { speakerMindMapToNodes } from "./lib/speaker-map.ts";
export { MIND_MAP_LAYOUT } from "./lib/layout-constants.ts";
export { mindMapToOpml } from "./lib/opml.ts";
export { MindMapPanel } from "./components/MindMapPanel.tsx";
export { MindMapCanvas } from "./components/MindMapCanvas.tsx";
export { MindMapRenderer } from "./components/MindMapRenderer.tsx";
export { ClusterMindMapRenderer } from "./components/ClusterMindMapRenderer.tsx";
export { captureMindMap } from "./components/capture-mind-map.tsx";
export { rasterizeImage, type RasterizedImage } from "./lib/rasterize-image.ts";
export { downloadBlob, downloadDataUrl } from "./lib/browser-download.ts";
export { cappedPixelRatio } from "./lib/capture-size.ts";
export * from "./lib/export-settings.ts";
export { exportableMindMap, type ExportableMindMap } from "./lib/export-map-choice.ts";
export type { DrawableMindMap } from "./components/MindMapCanvas.tsx";
