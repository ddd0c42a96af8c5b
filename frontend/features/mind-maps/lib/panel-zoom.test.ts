import { describe, expect, it } from "vitest";
import { zoomIn, zoomOut, zoomPercent } from "./panel-zoom.ts";

describe("panel zoom", () => {
  it.each([
    [zoomIn, [1.9, 2, 2]],
    [zoomIn, [1, 1.2, 1.4]],
    [zoomOut, [0.2, 0.1, 0.1]],
    [zoomOut, [0.35, 0.15, 0.1]],
  ])("steps %o through %j", (step, [start, ...expected]) => {
    let zoom = start!;
    for (const next of expected) {
      zoom = step(zoom);
      expect(zoom).toBe(next);
    }
  });

  it.each([
    [1, "100%"],
    [0.155, "16%"],
    [1.4, "140%"],
  ])("shows %d as %s", (zoom, text) => {
    expect(zoomPercent(zoom)).toBe(text);
  });
});
