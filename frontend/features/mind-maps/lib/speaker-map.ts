import { flowCanvasBounds, type CanvasBounds } from "./canvas-bounds.ts";
import { MindMapNode } from "./mind-map-node.ts";
import type { SpeakerMindMap } from "./mind-map-models.ts";

export const SPEAKER_ROOT_COLOR = "#4A90E2";
export const SPEAKER_NODE_COLOR = "#9013FE";

/** A speaker map flattened into one tree, drawable like a flow map. */
export interface SpeakerTree {
  readonly type: "flow";
  readonly nodes: MindMapNode[];
  getAllNodes(): MindMapNode[];
  calculateCanvasBounds(): CanvasBounds;
}

export function speakerNodeId(speaker: string): string {
  return `${speaker.replace(/\s+/g, "_").toLowerCase()}_speaker`;
}

export function speakerMindMapToNodes(map: SpeakerMindMap): SpeakerTree {
  const nodes = [new MindMapNode("root", "", map.title || "Conversation", SPEAKER_ROOT_COLOR)];
  for (const [speaker, list] of map.nodes) {
    const speakerId = speakerNodeId(speaker);
    nodes.push(new MindMapNode(speakerId, "root", speaker, SPEAKER_NODE_COLOR));
    for (const node of list) {
      nodes.push(
        node.parentNodeId ? node : new MindMapNode(node.nodeId, speakerId, node.title, node.color),
      );
    }
  }
  return {
    type: "flow",
    nodes,
    getAllNodes: () => nodes,
    calculateCanvasBounds: () => flowCanvasBounds(nodes),
  };
}
