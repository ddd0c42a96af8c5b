import { describe, expect, it, vi } from "vitest";
import {
  availableKinds,
  defaultKind,
  isEmptyMindMap,
  mindMapFileBase,
  mindMapSources,
  readMindMap,
} from "./map-source.ts";
import { FlowMindMap } from "./mind-map-models.ts";

const flow = (title: string) => ({
  type: "flow",
  nodes: [{ node_id: "r", parent_node_id: "", title }],
});

describe("mind-map sources", () => {
  it.each([
    [
      "v2MindMap wins",
      { v2MindMap: flow("a"), v2: { mindMap: flow("b") }, flowMindMap: flow("c") },
      "a",
    ],
    [
      "then mindMap inside v2",
      { v2: { mindMap: flow("b"), flowMindMap: flow("d") }, flowMindMap: flow("c") },
      "b",
    ],
    ["then flowMindMap", { v2: { flowMindMap: flow("d") }, flowMindMap: flow("c") }, "c"],
    ["then flowMindMap inside v2", { v2: { flowMindMap: JSON.stringify(flow("d")) } }, "d"],
  ])("flow source: %s", (_name, summarization, title) => {
    expect(readMindMap(mindMapSources(summarization).flow)?.getAllNodes()[0]?.title).toBe(title);
  });

  it.each([
    [{ speakerMindMap: {}, clusterMindMap: {} }, ["cluster", "speaker"], "cluster"],
    [{ v2: { contextMindMap: "x" }, flowMindMap: "y" }, ["flow", "context"], "flow"],
    [{ flowMindMap: null, contextMindMap: "" }, [], undefined],
  ])("kinds of %j", (summarization, kinds, first) => {
    const available = availableKinds(mindMapSources(summarization));
    expect(available).toEqual(kinds);
    expect(defaultKind(available)).toBe(first);
  });

  it("reads a model as it is and treats unreadable text as no map", () => {
    const model = new FlowMindMap([]);
    expect(readMindMap(model)).toBe(model);
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(readMindMap("{not json")).toBeUndefined();
    expect(readMindMap({ type: "radial" })).toBeUndefined();
    expect(log).toHaveBeenCalledWith("Failed to parse mind map data:", expect.anything());
    expect(readMindMap({ nodes: [] })).toBeUndefined();
  });

  it.each([
    [{ type: "flow", nodes: [] }, true],
    [{ type: "flow", nodes: [{ node_id: "r" }] }, false],
    [{ type: "cluster", maps: [] }, true],
    [{ type: "cluster", maps: [[]] }, false],
    [{ type: "speaker" }, true],
    [{ type: "speaker", nodes: { Ana: [], Bo: null } }, true],
    [{ type: "speaker", nodes: { Ana: [{ node_id: "a" }] } }, false],
  ])("emptiness of %j is %s", (json, empty) => {
    expect(isEmptyMindMap(readMindMap(json))).toBe(empty);
  });

  it.each([
    ["flow", "Weekly Sync #4", "weekly-sync-4-flow-map"],
    ["speaker", "  --Ünïcode--  ", "n-code-speaker-map"],
    ["context", "", "context-map"],
    [undefined, "", "mindmap"],
    [undefined, "Plan", "plan-mindmap"],
  ] as const)("file name for %s and %j is %s", (kind, title, base) => {
    expect(mindMapFileBase(kind, title)).toBe(base);
  });
});
