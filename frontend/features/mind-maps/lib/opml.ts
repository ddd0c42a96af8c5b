import type { MindMapNode } from "./mind-map-node.ts";
import { MIND_MAP_TYPE_LABELS, isMindMapType } from "./mind-map-types.ts";
import { xmlText } from "./xml-text.ts";

/** The models and the flow form of a speaker map: a type, and its nodes or its clusters. */
export interface OpmlSource {
  type: string;
  getAllNodes(): MindMapNode[];
  maps?: readonly (readonly MindMapNode[])[];
}

function parentOf(node: MindMapNode): string | undefined {
  return node.parentNodeId && node.parentNodeId !== node.nodeId ? node.parentNodeId : undefined;
}

function topNodes(nodes: readonly MindMapNode[]): MindMapNode[] {
  const ids = new Set(nodes.map((node) => node.nodeId));
  const roots = nodes.filter((node) => parentOf(node) === undefined);
  const orphans = nodes.filter((node) => {
    const parent = parentOf(node);
    return parent !== undefined && !ids.has(parent);
  });
  const top = [...roots, ...orphans];
  // A map that is one closed cycle has no root; start where the drawing starts, at its first node.
  return top.length === 0 && nodes.length > 0 ? [nodes[0]!] : top;
}

/** Outline lines of a node list; each id is expanded once, so cycles and repeated ids end. */
export function outlineLines(nodes: readonly MindMapNode[], indent: number): string[] {
  const children = new Map<string, MindMapNode[]>();
  for (const node of nodes) {
    const parent = parentOf(node);
    if (parent === undefined) continue;
    const list = children.get(parent);
    if (list) list.push(node);
    else children.set(parent, [node]);
  }
  const lines: string[] = [];
  const written = new Set<string>();
  type Step = { node: MindMapNode; depth: number } | { close: number };
  const stack: Step[] = [];
  const pushAll = (list: readonly MindMapNode[], depth: number) => {
    for (let index = list.length - 1; index >= 0; index--)
      stack.push({ node: list[index]!, depth });
  };
  pushAll(topNodes(nodes), indent);
  while (stack.length > 0) {
    const step = stack.pop()!;
    if ("close" in step) {
      lines.push(`${" ".repeat(step.close)}</outline>`);
      continue;
    }
    const { node, depth } = step;
    const pad = " ".repeat(depth);
    const text = xmlText(node.title || "Untitled");
    const kids = children.get(node.nodeId) ?? [];
    if (kids.length === 0 || written.has(node.nodeId)) {
      written.add(node.nodeId);
      lines.push(`${pad}<outline text="${text}" />`);
      continue;
    }
    written.add(node.nodeId);
    lines.push(`${pad}<outline text="${text}">`);
    stack.push({ close: depth });
    pushAll(kids, depth + 2);
  }
  return lines;
}

function clusterBody(clusters: readonly (readonly MindMapNode[])[]): string[] {
  return clusters.flatMap((cluster, index) => {
    const label = `Cluster ${index + 1}`;
    const inner = outlineLines(cluster, 6);
    if (inner.length === 0) return [`    <outline text="${label}" />`];
    return [`    <outline text="${label}">`, ...inner, "    </outline>"];
  });
}

export function mindMapToOpml(map: OpmlSource): string {
  const title = isMindMapType(map.type) ? MIND_MAP_TYPE_LABELS[map.type] : "Mind Map";
  let body =
    map.type === "cluster" && map.maps ? clusterBody(map.maps) : outlineLines(map.getAllNodes(), 4);
  if (body.length === 0) body = ['    <outline text="Mind Map" />'];
  return [
    '<?xml version="1.0" encoding="UTF-8"?>',
    '<opml version="2.0">',
    "  <head>",
    `    <title>${xmlText(title)}</title>`,
    "  </head>",
    "  <body>",
    ...body,
    "  </body>",
    "</opml>",
  ].join("\n");
}
