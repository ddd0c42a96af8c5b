import { bench, describe } from "vitest";
// @ts-expect-error: the stand-ins are plain JavaScript modules
import { largeMindMap } from "../../../../tests/fakes/data/mind-maps.mjs";
import { edgePaths } from "./edge-paths.ts";
import { layoutMindMap } from "./layout-engine.ts";
import { FlowMindMap } from "./mind-map-models.ts";

// The layout of a 2,000-node map beside reading the same map from its JSON text, which
// every view does first anyway.
const json = JSON.stringify(largeMindMap(2000));
const map = FlowMindMap.fromJson(JSON.parse(json));
const { width, height } = map.calculateCanvasBounds();

describe("2,000-node mind map", () => {
  bench("layout, bounds and edges", () => {
    const { tree, positions } = layoutMindMap(map.nodes, width, height);
    edgePaths(tree, positions);
    map.calculateCanvasBounds();
  });
  bench("reference: reading the map's JSON", () => {
    FlowMindMap.fromJson(JSON.parse(json));
  });
});
