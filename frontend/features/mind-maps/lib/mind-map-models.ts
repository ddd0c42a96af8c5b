import { toNodes, type MindMapNode, type NodeInput } from "./mind-map-node.ts";
import type { MindMapType } from "./mind-map-types.ts";
import {
  calculateMaxChildrenAtLevel,
  calculateTreeDepth,
  childrenByParent,
  getNodeDepth,
} from "./tree-depth.ts";
import {
  clusterCanvasBounds,
  flowCanvasBounds,
  speakerCanvasBounds,
  type CanvasBounds,
} from "./canvas-bounds.ts";

type JsonObject = Record<string, unknown>;

export abstract class MindMap {
  abstract readonly type: MindMapType;
  abstract getAllNodes(): MindMapNode[];
  abstract toJson(): JsonObject;
  abstract calculateCanvasBounds(): CanvasBounds;

  static fromJson(json: JsonObject): MindMap {
    switch (json.type) {
      case "flow":
        return FlowMindMap.fromJson(json);
      case "context":
        return ContextMindMap.fromJson(json);
      case "cluster":
        return ClusterMindMap.fromJson(json);
      case "speaker":
        return SpeakerMindMap.fromJson(json);
      default:
        throw new Error(`Unknown mind map type: ${String(json.type)}`);
    }
  }

  calculateTreeDepth(nodes: readonly MindMapNode[] = this.getAllNodes()): number {
    return calculateTreeDepth(nodes);
  }

  getNodeDepth(
    nodeId: string,
    nodes: readonly MindMapNode[] = this.getAllNodes(),
    depth = 0,
  ): number {
    return getNodeDepth(nodeId, childrenByParent(nodes), depth);
  }

  calculateMaxChildrenAtLevel(nodes: readonly MindMapNode[] = this.getAllNodes()): number {
    return calculateMaxChildrenAtLevel(nodes);
  }
}

abstract class NodeListMindMap extends MindMap {
  readonly nodes: MindMapNode[];

  constructor(nodes: readonly NodeInput[] = []) {
    super();
    this.nodes = toNodes(nodes);
  }

  getAllNodes(): MindMapNode[] {
    return this.nodes;
  }

  toJson(): JsonObject {
    return { type: this.type, nodes: this.nodes.map((node) => node.toJson()) };
  }

  calculateCanvasBounds(): CanvasBounds {
    return flowCanvasBounds(this.nodes);
  }
}

export class FlowMindMap extends NodeListMindMap {
  readonly type = "flow" as const;

  static override fromJson(json: JsonObject): FlowMindMap {
    return new FlowMindMap(toNodes(json.nodes));
  }
}

export class ContextMindMap extends NodeListMindMap {
  readonly type = "context" as const;

  static override fromJson(json: JsonObject): ContextMindMap {
    return new ContextMindMap(toNodes(json.nodes));
  }
}

export class ClusterMindMap extends MindMap {
  readonly type = "cluster" as const;
  readonly maps: MindMapNode[][];

  constructor(maps: readonly (readonly NodeInput[])[] = []) {
    super();
    this.maps = maps.map((cluster) => toNodes(cluster));
  }

  static override fromJson(json: JsonObject): ClusterMindMap {
    const maps = Array.isArray(json.maps) ? json.maps : [];
    return new ClusterMindMap(maps.map((cluster) => toNodes(cluster)));
  }

  getAllNodes(): MindMapNode[] {
    return this.maps.flat();
  }

  toJson(): JsonObject {
    return {
      type: this.type,
      maps: this.maps.map((cluster) => cluster.map((node) => node.toJson())),
    };
  }

  calculateCanvasBounds(): CanvasBounds {
    return clusterCanvasBounds(this.maps);
  }
}

export class SpeakerMindMap extends MindMap {
  readonly type = "speaker" as const;
  readonly nodes: Map<string, MindMapNode[]>;
  readonly title: string;

  constructor(
    nodes: ReadonlyMap<string, readonly NodeInput[]> | Record<string, readonly NodeInput[]> = {},
    title = "",
  ) {
    super();
    const entries = nodes instanceof Map ? [...nodes.entries()] : Object.entries(nodes);
    this.nodes = new Map(entries.map(([speaker, list]) => [speaker, toNodes(list)]));
    this.title = title;
  }

  static override fromJson(json: JsonObject): SpeakerMindMap {
    const raw =
      json.nodes && typeof json.nodes === "object" && !Array.isArray(json.nodes) ? json.nodes : {};
    const nodes = new Map(Object.entries(raw).map(([speaker, list]) => [speaker, toNodes(list)]));
    return new SpeakerMindMap(nodes, typeof json.title === "string" ? json.title : "");
  }

  getAllNodes(): MindMapNode[] {
    return [...this.nodes.values()].flat();
  }

  toJson(): JsonObject {
    const nodes = Object.fromEntries(
      [...this.nodes.entries()].map(([speaker, list]) => [
        speaker,
        list.map((node) => node.toJson()),
      ]),
    );
    return { type: this.type, nodes, title: this.title };
  }

  toFlowMindMap(): FlowMindMap {
    return new FlowMindMap(this.getAllNodes());
  }

  calculateCanvasBounds(): CanvasBounds {
    return speakerCanvasBounds(this.nodes);
  }
}
