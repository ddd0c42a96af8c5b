import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { useBlink } from "./useBlink";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

it("flips once a period for a while after it becomes active, then rests lit without a timer", () => {
  const { result, rerender } = renderHook(({ active }) => useBlink(active, 1000, 4000), {
    initialProps: { active: true },
  });
  const seen = [result.current];
  for (let i = 0; i < 5; i++) {
    act(() => {
      vi.advanceTimersByTime(1000);
    });
    seen.push(result.current);
  }
  expect(seen).toEqual([true, false, true, false, true, true]);
  expect(vi.getTimerCount()).toBe(0);

  // Away and back: it blinks again.
  rerender({ active: false });
  expect(vi.getTimerCount()).toBe(0);
  rerender({ active: true });
  act(() => {
    vi.advanceTimersByTime(1000);
  });
  expect(result.current).toBe(false);
});
