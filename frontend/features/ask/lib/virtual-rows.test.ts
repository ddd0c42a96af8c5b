import { describe, expect, it } from "vitest";
import { rowTops, visibleRange } from "./virtual-rows";

describe("the virtual message list", () => {
  it("counts unmeasured rows 160 px and sums measured ones without overlap", () => {
    expect(rowTops([undefined, undefined])).toEqual({ tops: [0, 160], total: 320 });
    expect(rowTops([40, undefined, 10])).toEqual({ tops: [0, 40, 200], total: 210 });
  });

  it.each([
    [0, 100, 0, [0, 2]],
    [1_000, 100, 0, [9, 12]],
    [1_000, 100, 400, [5, 16]],
    [9_990, 100, 0, [99, 100]],
  ])("at scroll %i with view %i and overscan %i draws rows %j", (top, view, overscan, range) => {
    const { tops, total } = rowTops(Array.from({ length: 100 }, () => 100));
    expect(visibleRange(tops, total, top, view, overscan)).toEqual(range);
  });
});
