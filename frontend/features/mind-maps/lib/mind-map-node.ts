export interface MindMapNodeJson {
  node_id?: unknown;
  nodeId?: unknown;
  parent_node_id?: unknown;
  parentNodeId?: unknown;
  title?: unknown;
  color?: unknown;
}

function text(value: unknown): string {
  return typeof value === "string" ? value : "";
}

function firstText(snake: unknown, camel: unknown): string {
  if (typeof snake === "string") return snake;
  return text(camel);
}

export class MindMapNode {
  constructor(
    readonly nodeId: string,
    readonly parentNodeId: string,
    readonly title: string,
    readonly color: string,
  ) {}

  /** The backend has sent both spellings of the ids; the snake-case one wins. */
  static fromJson(json: MindMapNodeJson): MindMapNode {
    return new MindMapNode(
      firstText(json.node_id, json.nodeId),
      firstText(json.parent_node_id, json.parentNodeId),
      text(json.title),
      text(json.color),
    );
  }

  toJson(): { node_id: string; parent_node_id: string; title: string; color: string } {
    return {
      node_id: this.nodeId,
      parent_node_id: this.parentNodeId,
      title: this.title,
      color: this.color,
    };
  }
}

export type NodeInput = MindMapNode | MindMapNodeJson;

export function toNode(input: NodeInput): MindMapNode {
  return input instanceof MindMapNode ? input : MindMapNode.fromJson(input ?? {});
}

export function toNodes(inputs: unknown): MindMapNode[] {
  return Array.isArray(inputs) ? inputs.map((input) => toNode(input as NodeInput)) : [];
}

/** A node that names itself as its parent is a root wherever roots are sought. */
export function isRootNode(node: MindMapNode): boolean {
  return node.parentNodeId === "" || node.parentNodeId === node.nodeId;
}
