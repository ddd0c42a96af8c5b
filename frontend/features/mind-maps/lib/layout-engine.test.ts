import { describe, expect, it } from "vitest";
import { layoutMindMap, MindMapLayoutEngine } from "./layout-engine.ts";
import type { MindMapNode } from "./mind-map-node.ts";
import { chain, malformed, node as n } from "./test-helpers.ts";

const H = 1000;
const positions = (nodes: MindMapNode[]) =>
  Object.fromEntries(
    [...new MindMapLayoutEngine().calculateLayout(nodes, 2000, H)].map(([id, p]) => [
      id,
      [p.x, p.y, p.level],
    ]),
  );

describe("mind-map layout", () => {
  it.each([
    ["no nodes", [], {}],
    [
      "a root with three leaves stacks them down from the root",
      [n("r"), n("a", "r"), n("b", "r"), n("c", "r")],
      { r: [200, 500, 0], a: [620, 500, 1], b: [620, 840, 1], c: [620, 1180, 1] },
    ],
    [
      "a mixed subtree is centred on its parent",
      [n("r"), n("a", "r"), n("b", "r"), n("a1", "a")],
      { r: [200, 500, 0], a: [620, 330, 1], b: [620, 670, 1], a1: [1040, 330, 2] },
    ],
    [
      "children of a parent that is no node hang from an invisible root",
      [n("a", "ghost"), n("b", "ghost")],
      { a: [620, 500, 1], b: [620, 840, 1] },
    ],
    [
      "a missing parent takes precedence over a true root",
      [n("r"), n("r1", "r"), n("x", "ghost")],
      { x: [620, 500, 1] },
    ],
    [
      "a second root is not placed",
      [n("r"), n("s"), n("a", "r")],
      { r: [200, 500, 0], a: [620, 500, 1] },
    ],
  ])("%s", (_name, nodes, expected) => {
    expect(positions(nodes)).toEqual(expected);
  });
});

describe("malformed maps", () => {
  it.each(malformed)(
    "%s: the layout ends, each node placed once",
    (_name, nodes, _depth, placed) => {
      const { tree, positions } = layoutMindMap(nodes, 2000, 1000);
      expect(tree.placed.map((each) => each.nodeId)).toEqual(placed);
      expect([...positions.keys()].sort()).toEqual([...placed].sort());
    },
  );

  it("places the deepest link of a long chain one step right of its parent", () => {
    const { positions } = layoutMindMap(chain, 2000, 1000);
    expect(positions.get("n1999")).toEqual({ x: 200 + 1999 * 420, y: 500, level: 1999 });
  });
});
