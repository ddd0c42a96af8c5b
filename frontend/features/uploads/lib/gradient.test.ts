import { describe, expect, it } from "vitest";
import {
  buildGradient,
  generateRecordingGradient,
  gradientSeed,
  hslToColor,
  seededSource,
  type NumberSource,
} from "./gradient";

const hex = (color: number | undefined) => `0x${(color ?? 0).toString(16).toUpperCase()}`;

describe("generateRecordingGradient", () => {
  it.each([
    ["abc", 96354],
    ["  abc\t", 96354],
    ["", 3232142227],
    ["   ", 3232142227],
    ["murvel", 3232142227],
  ])("seeds %j with %d", (id, seed) => {
    expect(gradientSeed(id)).toBe(seed);
  });

  it("draws the golden gradient of the id abc", () => {
    const gradient = generateRecordingGradient("abc");
    expect(gradient.patternName).toBe("Dramatic");
    expect(gradient.themeName).toBe("Galaxy");
    expect(gradient.vertices[4]?.x).toBeCloseTo(0.464049, 6);
    expect(gradient.vertices[4]?.y).toBeCloseTo(0.481135, 6);
    expect(hex(gradient.colors[0])).toBe("0xFF5E5EEA");
    expect(gradient.colors).toHaveLength(9);
    expect(gradient.colors.every((color) => color >>> 24 === 255)).toBe(true);
  });

  it("gives a blank id the gradient of murvel, and the same id the same gradient", () => {
    const murvel = generateRecordingGradient("murvel");
    expect(murvel.patternName).toBe("Random");
    expect(murvel.themeName).toBe("Galaxy");
    expect(generateRecordingGradient(" ")).toEqual(murvel);
    expect(generateRecordingGradient("c0ffee-1")).toEqual(generateRecordingGradient("c0ffee-1"));
  });

  it("lays out the fixed organic mesh", () => {
    // nextInt(3) = 0 picks organic, nextInt(5) = 0 picks Analogous.
    const zeros: NumberSource = { next: () => 0, nextInRange: (a) => a, nextInt: () => 0 };
    const mesh = buildGradient(zeros).vertices.map(({ x, y }) => [+x.toFixed(12), +y.toFixed(12)]);
    expect(mesh).toEqual([
      [-0.06, -0.08],
      [0.5, -0.08],
      [1.3, -0.08],
      [0, 0.5],
      [0.396076951546, 0.62],
      [1.1, 0.5],
      [0, 1],
      [0.5, 1],
      [1, 1],
    ]);
  });

  it("falls back when a draw returns exactly 1: first pattern and theme, grey hues", () => {
    const ones: NumberSource = { next: () => 1, nextInRange: (a, b) => b, nextInt: (n) => n };
    const gradient = buildGradient(ones);
    expect(gradient.patternName).toBe("Organic Flow");
    expect(gradient.themeName).toBe("Analogous");
    // A hue that is not a number leaves every channel at p: a grey.
    const grey = hslToColor(NaN, 0.9, 0.9);
    expect((grey >> 16) & 255).toBe(grey & 255);
    expect((grey >> 8) & 255).toBe(grey & 255);
  });

  it.each([
    [0, 0, 0.5, "0xFF808080"],
    [0, 1, 0.5, "0xFFFF0000"],
    [120, 1, 0.5, "0xFF00FF00"],
    [240, 1, 0.25, "0xFF000080"],
  ])("turns hsl(%d, %d, %d) into %s", (h, s, l, color) => {
    expect(hex(hslToColor(h, s, l))).toBe(color);
  });

  it("steps the seeded generator as an LCG over 32 bits", () => {
    const source = seededSource(0);
    expect(source.next()).toBe(((1664525 * 3735928559 + 1013904223) % 2 ** 32) / 4294967295);
  });
});
