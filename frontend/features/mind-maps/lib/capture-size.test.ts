import { describe, expect, it } from "vitest";
import { cappedPixelRatio, fitWithin } from "./capture-size.ts";

describe("capture sizes", () => {
  it.each([
    ["a small map keeps its ratio", 1000, 1000, 4, 4],
    ["a tall map is held to 16,384 px high", 1900, 12_500, 4, 16_384 / 12_500],
    ["a big square map is held to 64 million pixels", 4000, 4000, 4, 2],
    ["a ratio already small enough stays", 1900, 12_500, 1, 1],
  ])("%s", (_name, width, height, asked, ratio) => {
    const used = cappedPixelRatio(width, height, asked);
    expect(used).toBeCloseTo(ratio, 10);
    expect(Math.floor(width * used) * Math.floor(height * used)).toBeLessThanOrEqual(64_000_000);
    expect(Math.max(width, height) * used).toBeLessThanOrEqual(16_384);
  });

  it.each([
    [8000, 4000, { width: 5400, height: 2700 }],
    [6000, 3000, { width: 5400, height: 2700 }],
    [1200, 900, { width: 1200, height: 900 }],
    [3, 100_000, { width: 1, height: 5400 }],
  ])("fits %d × %d within 5400", (width, height, size) => {
    expect(fitWithin(width, height, 5400)).toEqual(size);
  });
});
