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
