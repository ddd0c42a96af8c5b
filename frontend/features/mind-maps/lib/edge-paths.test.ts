import { describe, expect, it } from "vitest";
import { edgePaths } from "./edge-paths.ts";
import { layoutMindMap } from "./layout-engine.ts";
import { MindMapNode } from "./mind-map-node.ts";
import { malformed } from "./test-helpers.ts";

const n = (id: string, parent = "", color = "Colors.blue") =>
  new MindMapNode(id, parent, id, color);
const BLUE = "rgba(33, 150, 243, 0.7)";
const RED = "rgba(244, 67, 54, 0.7)";

function paths(nodes: MindMapNode[]) {
  const { tree, positions } = layoutMindMap(nodes, 2000, 1000);
  return edgePaths(tree, positions).map(({ d, stroke }) => [d, stroke]);
}

describe("mind-map edges", () => {
  it.each([
    [
      "three leaves share one bracket, coloured by the first listed child",
      [n("r"), n("a", "r", "Colors.red"), n("b", "r"), n("c", "r")],
      [
        ["M 275 500 L 350 500", RED],
        ["M 350 500 L 350 1120", RED],
        ["M 350 500 L 545 500", RED],
        ["M 350 840 L 545 840", RED],
        ["M 350 1120 Q 350 1180 410 1180 L 545 1180", RED],
      ],
    ],
    [
      "a mixed fan gets one curve per child, each in its own colour",
      [n("r"), n("a", "r", "Colors.red"), n("b", "r"), n("a1", "a")],
      [
        ["M 275 500 C 375 466 445 364 545 330", RED],
        ["M 275 500 C 375 534 445 636 545 670", BLUE],
        ["M 695 330 C 795 330 865 330 965 330", BLUE],
      ],
    ],
    [
      "a lone leaf gets a curve, not a bracket",
      [n("r"), n("a", "r")],
      [["M 275 500 C 375 500 445 500 545 500", BLUE]],
    ],
    ["an invisible root draws no edges", [n("a", "ghost"), n("b", "ghost")], []],
  ])("%s", (_name, nodes, expected) => {
    expect(paths(nodes)).toEqual(expected);
  });
});

describe("malformed maps", () => {
  it.each(malformed)(
    "%s: the edges end, one per placed link",
    (_name, nodes, _depth, _placed, edges) => {
      const { tree, positions } = layoutMindMap(nodes, 2000, 1000);
      expect(edgePaths(tree, positions)).toHaveLength(edges);
    },
  );
});
