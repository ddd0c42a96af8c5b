import { describe, expect, it } from "vitest";
import { ClusterMindMap, FlowMindMap, MindMap, SpeakerMindMap } from "./mind-map-models.ts";
import { MindMapNode } from "./mind-map-node.ts";
import { speakerMindMapToNodes } from "./speaker-map.ts";
import { malformed, rawNode as n } from "./test-helpers.ts";

describe("mind-map models", () => {
  it("reads either spelling of the ids, preferring snake case, and always writes snake case", () => {
    const node = MindMapNode.fromJson({ node_id: "a", nodeId: "b", parentNodeId: "p", title: "T" });
    expect(node).toMatchObject({ nodeId: "a", parentNodeId: "p", title: "T", color: "" });
    expect(node.toJson()).toEqual({ node_id: "a", parent_node_id: "p", title: "T", color: "" });
    expect(MindMapNode.fromJson({})).toMatchObject({ nodeId: "", parentNodeId: "" });
  });

  it.each([
    ["flow", { type: "flow", nodes: [n("r")] }, { type: "flow", nodes: [n("r")] }],
    ["context without nodes", { type: "context" }, { type: "context", nodes: [] }],
    [
      "cluster",
      { type: "cluster", maps: [[n("a")], []] },
      { type: "cluster", maps: [[n("a")], []] },
    ],
    [
      "speaker with a missing list and title",
      { type: "speaker", nodes: { Ana: [n("a")], Bo: null } },
      { type: "speaker", nodes: { Ana: [n("a")], Bo: [] }, title: "" },
    ],
  ])("round-trips a %s map through fromJson and toJson", (_name, json, written) => {
    expect(MindMap.fromJson(json).toJson()).toEqual(written);
  });

  it("refuses an unknown type with its name", () => {
    expect(() => MindMap.fromJson({ type: "radial" })).toThrow("Unknown mind map type: radial");
  });

  it.each([
    [
      "flow: root, three children, one grandchild",
      new FlowMindMap([n("r"), n("a", "r"), n("b", "r"), n("c", "r"), n("a1", "a")]),
      1550,
      5000,
    ],
    [
      "cluster: three clusters, the largest of four",
      new ClusterMindMap([[n("a"), n("b"), n("c"), n("d")], [n("e")], [n("f"), n("g")]]),
      2600,
      2200,
    ],
    ["empty flow", new FlowMindMap([]), 300, 300],
    ["empty cluster", new ClusterMindMap([]), 300, 300],
    [
      "speaker: two speakers, the larger with two nodes",
      new SpeakerMindMap({ "Ana Lopez": [n("a"), n("b")], Bo: [n("c")] }),
      2400,
      2200,
    ],
    [
      "the flow form of a speaker map",
      speakerMindMapToNodes(new SpeakerMindMap({ Ana: [n("a")] })),
      3 * 350 + 500,
      5 * 1 * 300 + 500,
    ],
  ])("canvas bounds of %s", (_name, map, width, height) => {
    expect(map.calculateCanvasBounds()).toEqual({ width, height });
  });
});

describe("malformed maps", () => {
  it.each(malformed)("%s: the canvas bounds follow the depth", (_name, nodes, depth) => {
    expect(new FlowMindMap(nodes).calculateCanvasBounds().width).toBe(
      Math.max(300, depth * 350 + 500),
    );
  });
});
