import { MIND_MAP_LAYOUT } from "./layout-constants.ts";
import { isRootNode, type MindMapNode } from "./mind-map-node.ts";

export interface NodePosition {
  x: number;
  y: number;
  level: number;
}

export type MindMapLayout = Map<string, NodePosition>;

/**
 * The tree that is actually drawn: every node id appears once (its first occurrence in a
 * depth-first walk from the root wins), so cycles and repeated ids from the backend end.
 */
export interface LayoutTree {
  /** A node id, or a parent id that names no node (an invisible root). */
  rootId: string;
  rootNode: MindMapNode | undefined;
  children: Map<string, MindMapNode[]>;
  /** The drawn nodes, parents before their children. */
  placed: MindMapNode[];
}

export interface PlacedLayout {
  tree: LayoutTree;
  positions: MindMapLayout;
}

const ROOT_X = 200;

export class MindMapLayoutEngine {
  readonly horizontalSpacing = MIND_MAP_LAYOUT.horizontalSpacing;
  readonly nodeHeight = MIND_MAP_LAYOUT.nodeHeight;
  readonly minVerticalGap = MIND_MAP_LAYOUT.minVerticalGap;

  calculateLayout(nodes: readonly MindMapNode[], width: number, height: number): MindMapLayout {
    return this.placeNodes(nodes, width, height).positions;
  }

  placeNodes(nodes: readonly MindMapNode[], _width: number, height: number): PlacedLayout {
    const tree = this.claimTree(nodes, this.buildTree(nodes));
    const positions: MindMapLayout = new Map();
    if (nodes.length === 0) return { tree, positions };
    const heights = this.calculateSubtreeHeights(tree);
    const rootY = height / 2;
    if (tree.rootNode) positions.set(tree.rootId, { x: ROOT_X, y: rootY, level: 0 });
    this.positionNodesRecursively(tree, heights, { x: ROOT_X, y: rootY, level: 0 }, positions);
    return { tree, positions };
  }

  /** Children per parent id in node order; roots sit under "", never under themselves. */
  buildTree(nodes: readonly MindMapNode[]): Map<string, MindMapNode[]> {
    const children = new Map<string, MindMapNode[]>();
    for (const node of nodes) {
      if (node.parentNodeId === node.nodeId) continue;
      const list = children.get(node.parentNodeId);
      if (list) list.push(node);
      else children.set(node.parentNodeId, [node]);
    }
    return children;
  }

  claimTree(nodes: readonly MindMapNode[], all: ReadonlyMap<string, MindMapNode[]>): LayoutTree {
    const ids = new Set(nodes.map((node) => node.nodeId));
    const missingParent = nodes.find(
      (node) =>
        node.parentNodeId !== "" &&
        node.parentNodeId !== node.nodeId &&
        !ids.has(node.parentNodeId),
    )?.parentNodeId;
    const rootNode = missingParent === undefined ? (nodes.find(isRootNode) ?? nodes[0]) : undefined;
    const rootId = missingParent ?? rootNode?.nodeId ?? "";
    const tree: LayoutTree = { rootId, rootNode, children: new Map(), placed: [] };
    if (nodes.length === 0) return tree;

    const claimed = new Set<string>([rootId]);
    if (rootNode) tree.placed.push(rootNode);
    // Pre-order with an explicit stack, so a chain thousands deep needs no call stack.
    const stack: Array<[MindMapNode, string]> = [];
    const pushChildren = (parentId: string) => {
      const list = all.get(parentId) ?? [];
      for (let index = list.length - 1; index >= 0; index--) stack.push([list[index]!, parentId]);
    };
    pushChildren(rootId);
    while (stack.length > 0) {
      const [node, parentId] = stack.pop()!;
      if (claimed.has(node.nodeId)) continue;
      claimed.add(node.nodeId);
      tree.placed.push(node);
      const siblings = tree.children.get(parentId);
      if (siblings) siblings.push(node);
      else tree.children.set(parentId, [node]);
      pushChildren(node.nodeId);
    }
    return tree;
  }

  /** Heights of every subtree: a leaf takes one node and its gap, a parent its children and the gaps between them. */
  calculateSubtreeHeights(tree: LayoutTree): Map<string, number> {
    const leafHeight = this.nodeHeight + this.minVerticalGap;
    const heights = new Map<string, number>();
    const measure = (id: string) => {
      const kids = tree.children.get(id) ?? [];
      if (kids.length === 0) return heights.set(id, leafHeight);
      const sum = kids.reduce((total, kid) => total + heights.get(kid.nodeId)!, 0);
      heights.set(id, Math.max(leafHeight, sum + this.minVerticalGap * (kids.length - 1)));
    };
    for (let index = tree.placed.length - 1; index >= 0; index--)
      measure(tree.placed[index]!.nodeId);
    if (!tree.rootNode) measure(tree.rootId);
    return heights;
  }

  positionNodesRecursively(
    tree: LayoutTree,
    heights: ReadonlyMap<string, number>,
    root: NodePosition,
    positions: MindMapLayout,
  ): void {
    const leafStep = this.nodeHeight + this.minVerticalGap + this.minVerticalGap;
    const parents: Array<[string, NodePosition]> = [[tree.rootId, root]];
    while (parents.length > 0) {
      const [id, at] = parents.pop()!;
      const kids = tree.children.get(id) ?? [];
      if (kids.length === 0) continue;
      const x = at.x + this.horizontalSpacing;
      const level = at.level + 1;
      if (kids.every((kid) => !tree.children.has(kid.nodeId))) {
        kids.forEach((kid, index) =>
          positions.set(kid.nodeId, { x, y: at.y + index * leafStep, level }),
        );
        continue;
      }
      const block =
        kids.reduce((total, kid) => total + heights.get(kid.nodeId)!, 0) +
        this.minVerticalGap * (kids.length - 1);
      let top = at.y - block / 2;
      for (const kid of kids) {
        const own = heights.get(kid.nodeId)!;
        const position = { x, y: top + own / 2, level };
        positions.set(kid.nodeId, position);
        parents.push([kid.nodeId, position]);
        top += own + this.minVerticalGap;
      }
    }
  }
}

export function layoutMindMap(
  nodes: readonly MindMapNode[],
  width: number,
  height: number,
): PlacedLayout {
  return new MindMapLayoutEngine().placeNodes(nodes, width, height);
}
