import { describe, expect, it } from "vitest";
import { centerLayout } from "./layout-bounds.ts";
import { layoutMindMap, MindMapLayoutEngine } from "./layout-engine.ts";
import { MindMapNode } from "./mind-map-node.ts";

const n = (id: string, parent = "") => new MindMapNode(id, parent, id, "");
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

  it("centres a clustered layout's nominal box in the canvas", () => {
    const { positions: layout } = layoutMindMap([n("r"), n("a", "r")], 2000, 1000);
    // Box: x 60..760 (700 wide), y 450..550 (100 high).
    const centred = centerLayout(layout, 1000, 400);
    expect(centred.get("r")).toEqual({ x: 200 + 150 - 60, y: 500 + 150 - 450, level: 0 });
    expect(centerLayout(layout, 100, 100).get("r")).toEqual({ x: 140, y: 50, level: 0 });
  });
});
