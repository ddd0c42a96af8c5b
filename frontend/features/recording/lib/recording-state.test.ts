import { describe, expect, it } from "vitest";
import { LevelThrottle, nextPanelMode } from "./recording-state";

describe("recording state helpers", () => {
  it("toggles the panel: hidden and minimised open it, expanded minimises it", () => {
    expect(["hidden", "expanded", "minimized"].map((mode) => nextPanelMode(mode as never))).toEqual(
      ["expanded", "minimized", "expanded"],
    );
  });

  it("throttles levels per source", () => {
    const throttle = new LevelThrottle(50);
    expect(
      [
        ["input", 0],
        ["output", 10],
        ["input", 30],
        ["output", 40],
        ["input", 50],
        ["output", 60],
      ].map(([source, at]) => throttle.accept(source as "input" | "output", at as number)),
    ).toEqual([true, true, false, false, true, true]);
  });
});
