import { describe, expect, it } from "vitest";
import { formatElapsed, levelBarHeights, showsRecordingPill } from "./recording-pill";

describe("the recording pill", () => {
  it.each([
    ["minimized", "recording", true],
    ["minimized", "paused", true],
    ["expanded", "recording", false],
    ["hidden", "recording", false],
    ["minimized", "idle", false],
    ["minimized", "stopped", false],
  ] as const)("with the panel %s and the recording %s, shows: %s", (mode, status, shown) => {
    expect(showsRecordingPill(mode, status)).toBe(shown);
  });

  it.each([
    [0, "00:00"],
    [59_999, "00:59"],
    [60_000, "01:00"],
    [75 * 60_000 + 3_000, "75:03"],
    [100 * 60 * 60_000, "6000:00"],
    [-5, "00:00"],
  ])("reads %i ms as %s", (ms, text) => {
    expect(formatElapsed(ms)).toBe(text);
  });

  it("keeps the bars at rest for quiet or broken levels and raises even bars more than odd", () => {
    for (const level of [0, 0.01, -1, Number.NaN]) {
      expect(levelBarHeights(level, 5)).toEqual([20, 20, 20, 20, 20]);
    }
    for (const random of [() => 0, () => 0.999999]) {
      const bars = levelBarHeights(1, 5, random);
      for (const [index, height] of bars.entries()) {
        const [low, high] = index % 2 === 0 ? [100, 110] : [80, 90];
        expect(height).toBeGreaterThanOrEqual(low);
        expect(height).toBeLessThan(high);
      }
    }
    // Above full scale counts as full scale.
    expect(levelBarHeights(7, 2, () => 0)).toEqual([100, 80]);
  });
});
