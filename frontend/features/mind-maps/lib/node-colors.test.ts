import { describe, expect, it } from "vitest";
import { blendColors, hexToRgba, resolveNodeColor } from "./node-colors.ts";

describe("node colours", () => {
  it.each([
    ["Colors.red", "#F44336"],
    ["FF4CAF50", "#4CAF50"],
    ["#4caf50", "#4CAF50"],
    [" F80 ", "#FF8800"],
    ["blue", "#9E9E9E"],
    ["#12345", "#9E9E9E"],
    [undefined, "#9E9E9E"],
  ])("resolves %j to %s", (value, color) => {
    expect(resolveNodeColor(value)).toBe(color);
  });

  it.each([
    ["#FFFFFF", "#F44336", 0.04, "#fff7f7"],
    ["000000", "#FFFFFF", 0.5, "#808080"],
    ["#FFF", "#F44336", 0.5, "#FFF"],
  ])("blends %s towards %s by %d", (a, b, amount, result) => {
    expect(blendColors(a, b, amount)).toBe(result);
  });

  it.each([
    ["#2196F3", "rgba(33, 150, 243, 0.7)"],
    ["red", "red"],
  ])("writes %s with alpha", (color, result) => {
    expect(hexToRgba(color, 0.7)).toBe(result);
  });
});
