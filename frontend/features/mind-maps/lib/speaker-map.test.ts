import { describe, expect, it } from "vitest";
import { SpeakerMindMap } from "./mind-map-models.ts";
import { speakerMindMapToNodes } from "./speaker-map.ts";
import { rawNode as n } from "./test-helpers.ts";

describe("speaker maps", () => {
  it("turns a speaker map into one tree under a root, keeping nodes that already have a parent", () => {
    const map = new SpeakerMindMap({ "Ana  Lopez": [n("a"), n("a1", "a")], Bo: [n("b")] }, "");
    const tree = speakerMindMapToNodes(map);
    expect(tree.nodes.map((node) => [node.nodeId, node.parentNodeId, node.title])).toEqual([
      ["root", "", "Conversation"],
      ["ana_lopez_speaker", "root", "Ana  Lopez"],
      ["a", "ana_lopez_speaker", "a"],
      ["a1", "a", "a1"],
      ["bo_speaker", "root", "Bo"],
      ["b", "bo_speaker", "b"],
    ]);
    expect(speakerMindMapToNodes(new SpeakerMindMap({}, "Weekly")).nodes[0]!.title).toBe("Weekly");
    expect(map.toFlowMindMap().getAllNodes()).toEqual(map.getAllNodes());
  });
});
