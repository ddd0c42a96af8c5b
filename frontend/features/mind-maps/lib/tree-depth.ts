import { isRootNode, type MindMapNode } from "./mind-map-node.ts";

/** Children per parent id; a node never counts as its own child. */
export function childrenByParent(nodes: readonly MindMapNode[]): Map<string, MindMapNode[]> {
  const children = new Map<string, MindMapNode[]>();
  for (const node of nodes) {
    if (node.parentNodeId === "" || node.parentNodeId === node.nodeId) continue;
    const list = children.get(node.parentNodeId);
    if (list) list.push(node);
    else children.set(node.parentNodeId, [node]);
  }
  return children;
}

/**
 * Depth of the deepest path below `nodeId`, counting the node itself at `depth` + 1.
 * Walks with an explicit stack and a visited set: maps come from the backend, and a
 * cycle or a very deep chain must neither loop nor exhaust the call stack.
 */
export function getNodeDepth(
  nodeId: string,
  children: ReadonlyMap<string, readonly MindMapNode[]>,
  depth = 0,
  visited: Set<string> = new Set(),
): number {
  let deepest = depth;
  const stack: Array<[string, number]> = [[nodeId, depth + 1]];
  visited.add(nodeId);
  while (stack.length > 0) {
    const [id, level] = stack.pop()!;
    deepest = Math.max(deepest, level);
    for (const child of children.get(id) ?? []) {
      if (visited.has(child.nodeId)) continue;
      visited.add(child.nodeId);
      stack.push([child.nodeId, level + 1]);
    }
  }
  return deepest;
}

export function calculateTreeDepth(nodes: readonly MindMapNode[]): number {
  if (nodes.length === 0) return 0;
  const children = childrenByParent(nodes);
  const roots = nodes.filter(isRootNode);
  if (roots.length === 0) return nodes.length;
  const visited = new Set<string>();
  return Math.max(...roots.map((root) => getNodeDepth(root.nodeId, children, 0, visited)));
}

/** The largest sibling group; the roots (no parent id) count together as one group. */
export function calculateMaxChildrenAtLevel(nodes: readonly MindMapNode[]): number {
  if (nodes.length === 0) return 0;
  const counts = new Map<string, number>();
  for (const node of nodes) counts.set(node.parentNodeId, (counts.get(node.parentNodeId) ?? 0) + 1);
  return Math.max(...counts.values());
}
