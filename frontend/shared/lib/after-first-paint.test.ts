import { afterEach, beforeEach, expect, it, vi } from "vitest";

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "requestAnimationFrame"] });
  vi.resetModules();
});
afterEach(() => vi.useRealTimers());

async function settled(promise: Promise<void>): Promise<boolean> {
  let done = false;
  void promise.then(() => (done = true));
  await vi.advanceTimersByTimeAsync(0);
  return done;
}

it("goes on once frames are drawn, well before the deadline, and answers later callers at once", async () => {
  const { afterFirstPaint } = await import("./after-first-paint");
  const painted = afterFirstPaint();
  expect(await settled(painted)).toBe(false);
  await vi.advanceTimersByTimeAsync(100);
  expect(await settled(painted)).toBe(true);
  expect(await settled(afterFirstPaint())).toBe(true);
});

it("a page that draws no frames goes on after its deadline", async () => {
  vi.stubGlobal("requestAnimationFrame", () => 0);
  const { afterFirstPaint } = await import("./after-first-paint");
  const painted = afterFirstPaint();
  await vi.advanceTimersByTimeAsync(999);
  expect(await settled(painted)).toBe(false);
  await vi.advanceTimersByTimeAsync(1);
  expect(await settled(painted)).toBe(true);
});

it("what nobody waits for goes on a while after the first paint, not with it", async () => {
  const { afterFirstPaint, afterFirstPaintSettled } = await import("./after-first-paint");
  const later = afterFirstPaintSettled();
  await vi.advanceTimersByTimeAsync(100);
  expect(await settled(afterFirstPaint())).toBe(true);
  expect(await settled(later)).toBe(false);
  await vi.advanceTimersByTimeAsync(1_500);
  expect(await settled(later)).toBe(true);
});
