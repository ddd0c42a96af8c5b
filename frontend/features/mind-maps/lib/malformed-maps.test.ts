import { execFileSync } from "node:child_process";
import { describe, expect, it } from "vitest";
import { edgePaths } from "./edge-paths.ts";
import { layoutMindMap } from "./layout-engine.ts";
import { FlowMindMap } from "./mind-map-models.ts";
import { MindMapNode } from "./mind-map-node.ts";
import { mindMapToOpml } from "./opml.ts";
import { calculateTreeDepth } from "./tree-depth.ts";

const n = (id: string, parent = "") => new MindMapNode(id, parent, id, "");
const chain = Array.from({ length: 2000 }, (_, i) => n(`n${i}`, i === 0 ? "" : `n${i - 1}`));

// Maps the backend has sent that once hung or overflowed every walk over them.
const malformed: Array<[string, MindMapNode[], number, string[], number]> = [
  ["a self-parented root", [n("r", "r"), n("a", "r")], 2, ["r", "a"], 1],
  [
    "repeated ids",
    [n("r"), n("a", "r"), n("a", "r"), n("b", "a"), n("r", "b")],
    3,
    ["r", "a", "b"],
    2,
  ],
  ["a 2-cycle without a root", [n("a", "b"), n("b", "a")], 2, ["a", "b"], 1],
  ["a cycle below a root", [n("r"), n("a", "r"), n("b", "a"), n("a", "b")], 3, ["r", "a", "b"], 2],
  ["a 2,000-deep chain", chain, 2000, chain.map((node) => node.nodeId), 1999],
];

describe("malformed maps", () => {
  it.each(malformed)(
    "%s: depth, layout, edges and OPML end, each node placed once",
    (_name, nodes, depth, placed, edges) => {
      expect(calculateTreeDepth(nodes)).toBe(depth);
      const { tree, positions } = layoutMindMap(nodes, 2000, 1000);
      expect(tree.placed.map((node) => node.nodeId)).toEqual(placed);
      expect([...positions.keys()].sort()).toEqual([...placed].sort());
      expect(edgePaths(tree, positions)).toHaveLength(edges);
      const opml = mindMapToOpml(new FlowMindMap(nodes));
      // libxml2 refuses more than 256 levels of nesting unless asked for huge documents.
      const outlines = execFileSync("xmllint", ["--huge", "--xpath", "count(//outline)", "-"], {
        input: opml,
        maxBuffer: 64 * 1024 * 1024,
      });
      expect(Number(outlines.toString())).toBe(opml.split("<outline").length - 1);
      expect(new FlowMindMap(nodes).calculateCanvasBounds().width).toBe(
        Math.max(300, depth * 350 + 500),
      );
    },
    30_000,
  );

  it("places the deepest link of a long chain one step right of its parent", () => {
    const { positions } = layoutMindMap(chain, 2000, 1000);
    expect(positions.get("n1999")).toEqual({ x: 200 + 1999 * 420, y: 500, level: 1999 });
  });
});
