import { describe, expect, it } from "vitest";
import { bubbleMenuPosition } from "./bubble-menu-rules";

const container = { top: 100, left: 50, width: 600 };

describe("bubbleMenuPosition", () => {
  it.each([
    [
      "centred over the selection",
      { top: 200, left: 250 },
      { top: 200, left: 290, right: 350 },
      100,
      { top: 50, left: 200 },
    ],
    [
      "held at the container's left edge",
      { top: 160, left: 60 },
      { top: 160, left: 60, right: 70 },
      380,
      { top: 10, left: 0 },
    ],
    [
      "held at the container's right edge",
      { top: 160, left: 600 },
      { top: 160, left: 600, right: 640 },
      380,
      { top: 10, left: 220 },
    ],
  ])("%s", (_name, start, end, barWidth, expected) => {
    expect(bubbleMenuPosition({ start, end, container, barWidth })).toEqual(expected);
  });
});
