import { describe, expect, it } from "vitest";
import { centerLayout } from "./layout-bounds.ts";
import { layoutMindMap } from "./layout-engine.ts";
import { node as n } from "./test-helpers.ts";

describe("mind-map layout bounds", () => {
  it("centres a clustered layout's nominal box in the canvas", () => {
    const { positions: layout } = layoutMindMap([n("r"), n("a", "r")], 2000, 1000);
    // Box: x 60..760 (700 wide), y 450..550 (100 high).
    const centred = centerLayout(layout, 1000, 400);
    expect(centred.get("r")).toEqual({ x: 200 + 150 - 60, y: 500 + 150 - 450, level: 0 });
    expect(centerLayout(layout, 100, 100).get("r")).toEqual({ x: 140, y: 50, level: 0 });
  });
});
