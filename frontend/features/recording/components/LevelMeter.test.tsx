import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LevelMeter } from "./LevelMeter";
import { levelMeterHeights } from "./test-helpers";

beforeEach(() => vi.spyOn(console, "error").mockImplementation(() => undefined));
afterEach(() => vi.useRealTimers());

describe("the level meter", () => {
  it("moves every 80 ms with the latest level and rests when inactive or quiet", () => {
    vi.useFakeTimers();
    vi.spyOn(Math, "random").mockReturnValue(0.5);
    const view = render(<LevelMeter isActive level={0.01} />);
    expect(levelMeterHeights()).toEqual([20, 20, 20, 20, 20]);
    view.rerender(<LevelMeter isActive level={1} />);
    act(() => {
      vi.advanceTimersByTime(80);
    });
    expect(levelMeterHeights()).toEqual([105, 85, 105, 85, 105]);
    view.rerender(<LevelMeter isActive={false} level={1} />);
    expect(levelMeterHeights()).toEqual([20, 20, 20, 20, 20]);
    expect(screen.getByTestId("level-meter")).toHaveClass("opacity-30");
  });
});
