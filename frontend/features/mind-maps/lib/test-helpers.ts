import { MindMapNode } from "./mind-map-node.ts";

/** A node titled by its id, under `parent` ("" for a root). */
export const node = (id: string, parent = "") => new MindMapNode(id, parent, id, "");

/** A node as the backend sends it. */
export const rawNode = (id: string, parent = "", title = id) => ({
  node_id: id,
  parent_node_id: parent,
  title,
  color: "",
});

export const chain = Array.from({ length: 2000 }, (_, i) =>
  node(`n${i}`, i === 0 ? "" : `n${i - 1}`),
);

/** name, nodes, depth, the nodes placed in order, and the number of links drawn. */
export type MalformedMap = [string, MindMapNode[], number, string[], number];

// Maps the backend has sent that once hung or overflowed every walk over them.
export const malformed: MalformedMap[] = [
  ["a self-parented root", [node("r", "r"), node("a", "r")], 2, ["r", "a"], 1],
  [
    "repeated ids",
    [node("r"), node("a", "r"), node("a", "r"), node("b", "a"), node("r", "b")],
    3,
    ["r", "a", "b"],
    2,
  ],
  ["a 2-cycle without a root", [node("a", "b"), node("b", "a")], 2, ["a", "b"], 1],
  [
    "a cycle below a root",
    [node("r"), node("a", "r"), node("b", "a"), node("a", "b")],
    3,
    ["r", "a", "b"],
    2,
  ],
  ["a 2,000-deep chain", chain, 2000, chain.map((each) => each.nodeId), 1999],
];
