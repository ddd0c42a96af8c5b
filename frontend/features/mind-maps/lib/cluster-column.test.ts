import { describe, expect, it } from "vitest";
import { clusterColumnBox, clusterSide } from "./cluster-column.ts";

describe("the cluster column", () => {
  it.each([
    ["one node", 1, 400],
    ["no node", 0, 400],
    ["three nodes", 3, 1200],
    ["more than the canvas holds", 9, 2200],
  ])("a cluster of %s has a side of %i", (_, count, side) => {
    expect(clusterSide(count, 2600, 2200)).toBe(side);
  });

  it("covers every box and the gaps between them", () => {
    // The stand-in's clusters of 3, 2 and 1 nodes: 1200 + 100 + 800 + 100 + 400 high.
    expect(clusterColumnBox([[1, 2, 3], [1, 2], [1]], 2600, 2200)).toEqual({
      left: 0,
      top: 0,
      width: 1200,
      height: 2600,
    });
    expect(clusterColumnBox([], 2600, 2200)).toBeUndefined();
  });
});
