import { describe, expect, it } from "vitest";
import { fitTransform, pinchZoom, significantResize, wheelPan } from "./viewer-transform.ts";

describe("viewer transform", () => {
  it.each([
    [1, 1.4, undefined],
    [0, -100, { x: 0, y: 45 }],
    [-10, 1.49, { x: 4.5, y: 0 }],
    [20, 40, { x: -9, y: -18 }],
  ])("a wheel step of (%d, %d) pans by %j", (dx, dy, pan) => {
    expect(wheelPan(dx, dy)).toEqual(pan);
  });

  it.each([
    [
      "zooms in about the pointer",
      { x: 0, y: 0, scale: 1 },
      -50,
      { x: 100, y: 100 },
      { x: -50, y: -50, scale: 1.5 },
    ],
    ["stops at 2", { x: 0, y: 0, scale: 2 }, -100, { x: 10, y: 10 }, { x: 0, y: 0, scale: 2 }],
    ["stops at 0.1", { x: 0, y: 0, scale: 0.1 }, 100, { x: 10, y: 10 }, { x: 0, y: 0, scale: 0.1 }],
    [
      "reaches 0.1 from above",
      { x: 0, y: 0, scale: 0.5 },
      400,
      { x: 0, y: 0 },
      { x: 0, y: 0, scale: 0.1 },
    ],
  ])("pinch %s", (_name, view, deltaY, point, result) => {
    const next = pinchZoom(view, deltaY, point);
    expect(next.scale).toBeCloseTo(result.scale);
    expect(next.x).toBeCloseTo(result.x);
    expect(next.y).toBeCloseTo(result.y);
  });

  const smallBox = { left: 60, top: 450, width: 280, height: 100 };
  const hugeBox = { left: 0, top: 0, width: 100_000, height: 100_000 };
  it.each([
    [
      "a small map with fitToView is scaled up by at most 1.5",
      smallBox,
      true,
      undefined,
      1.5,
      1000 / 2 - 200 * 1.5,
      800 / 2 - 500 * 1.5,
    ],
    [
      "a small map without fitToView by at most 2",
      smallBox,
      false,
      undefined,
      2,
      500 - 60 - 200 * 2,
      400 - 80 - 500 * 2,
    ],
    ["a centre offset moves the anchor", smallBox, false, { x: 0, y: 0 }, 2, 500 - 400, 400 - 1000],
    ["a huge map is never shrunk below 0.1", hugeBox, true, undefined, 0.1, 500 - 5000, 400 - 5000],
  ])("fit: %s", (_name, box, fitToView, offset, scale, x, y) => {
    const view = fitTransform(box, { width: 1000, height: 800 }, fitToView, offset);
    expect(view.scale).toBeCloseTo(scale);
    expect(view.x).toBeCloseTo(x);
    expect(view.y).toBeCloseTo(y);
  });

  it.each([
    [{ width: 1000, height: 800 }, { width: 1050, height: 750 }, false],
    [{ width: 1000, height: 800 }, { width: 1051, height: 800 }, true],
    [{ width: 1000, height: 800 }, { width: 1000, height: 749 }, true],
  ])("a resize from %j to %j refits: %s", (previous, next, refit) => {
    expect(significantResize(previous, next)).toBe(refit);
  });
});
