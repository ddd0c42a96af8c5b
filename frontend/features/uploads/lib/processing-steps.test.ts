import { describe, expect, it } from "vitest";
import { activeProcessingStep, processingPace } from "./processing-steps";

const MIN = 60_000;

describe("the processing card's pace", () => {
  it.each([
    [4 * MIN + 59_999, 1],
    [5 * MIN, 1.2],
    [9 * MIN, 1.2],
    [10 * MIN, 1.4],
    [30 * MIN, 2.2],
    [74 * MIN, 3.8],
    [75 * MIN, 4],
    [300 * MIN, 4],
  ])("a recording of %i ms takes pace %f", (duration, pace) => {
    expect(processingPace(duration)).toBe(pace);
  });

  it.each([
    [undefined, 999_999, 0],
    [0, 21_999, 0],
    [0, 22_000, 1],
    [0, 54_999, 1],
    [0, 55_000, 2],
  ])(
    "a 30-minute recording whose processing began at %s shows, at %i ms, step %i",
    (startedAt, now, step) => {
      expect(activeProcessingStep(startedAt, 30 * MIN, now)).toBe(step);
    },
  );
});
