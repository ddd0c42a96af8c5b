import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { RecordingContext, type RecordingContextValue } from "../hooks/useRecording";
import { INITIAL_RECORDING_STATE } from "../lib/recording-state";
import { LevelMeter } from "./LevelMeter";
import { RecordingPill } from "./RecordingPill";

function context(change: Partial<RecordingContextValue>): RecordingContextValue {
  return {
    ...INITIAL_RECORDING_STATE,
    panelMode: "minimized",
    status: "recording",
    pauseRecording: vi.fn(),
    resumeRecording: vi.fn(),
    stopAndUpload: vi.fn(() => Promise.resolve()),
    setPanelMode: vi.fn(),
    ...change,
  } as unknown as RecordingContextValue;
}

function mount(value: RecordingContextValue, userId?: string, onPagePress = vi.fn()) {
  const onUploadComplete = vi.fn();
  const view = render(
    // eslint-disable-next-line jsx-a11y-x/no-static-element-interactions
    <div onMouseDown={onPagePress} onPointerDown={onPagePress}>
      <RecordingContext.Provider value={value}>
        <RecordingPill userId={userId} onUploadComplete={onUploadComplete} />
      </RecordingContext.Provider>
    </div>,
  );
  return { ...view, onUploadComplete };
}

const bars = () =>
  screen.getAllByTestId("level-meter")[0]!.querySelectorAll<HTMLElement>("span[data-height]");
const heights = () => [...bars()].map((bar) => Number(bar.dataset.height));

beforeEach(() => vi.spyOn(console, "error").mockImplementation(() => undefined));
afterEach(() => vi.useRealTimers());

describe("the recording pill", () => {
  it("shows the time and the controls while recording, and hands the stop to the provider", () => {
    const value = context({ duration: 59_999 });
    const pagePress = vi.fn();
    const { onUploadComplete } = mount(value, "uid-ann", pagePress);
    expect(screen.getByTestId("recording-pill")).toHaveTextContent("00:59");

    fireEvent.mouseDown(screen.getByTitle("Pause"));
    fireEvent.click(screen.getByTitle("Pause"));
    expect(value.pauseRecording).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByTitle("Stop"));
    expect(value.stopAndUpload).toHaveBeenCalledWith("uid-ann", onUploadComplete);
    // Button clicks are not clicks on the pill, and presses stay on it.
    expect(value.setPanelMode).not.toHaveBeenCalled();
    expect(pagePress).not.toHaveBeenCalled();

    fireEvent.click(screen.getByTestId("recording-pill"));
    expect(value.setPanelMode).toHaveBeenCalledWith("expanded");
  });

  it("offers Resume while paused, and Stop without a user only logs", () => {
    const value = context({ status: "paused", duration: 60_000 });
    mount(value);
    expect(screen.getByTestId("recording-pill")).toHaveTextContent("01:00");
    expect(screen.queryByTitle("Pause")).toBeNull();
    fireEvent.click(screen.getByTitle("Resume"));
    expect(value.resumeRecording).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByTitle("Stop"));
    expect(value.stopAndUpload).not.toHaveBeenCalled();
    expect(console.error).toHaveBeenCalledWith("[RecordingPill] Cannot upload - no userId");
    // Paused, the bars rest.
    expect(heights()).toEqual([20, 20, 20, 20, 20]);
  });

  it("is absent while the panel is expanded, even during a recording", () => {
    mount(context({ panelMode: "expanded" }));
    expect(screen.queryByTestId("recording-pill")).toBeNull();
  });
});

describe("the level meter", () => {
  it("moves every 80 ms with the latest level and rests when inactive or quiet", () => {
    vi.useFakeTimers();
    vi.spyOn(Math, "random").mockReturnValue(0.5);
    const view = render(<LevelMeter isActive level={0.01} />);
    expect(heights()).toEqual([20, 20, 20, 20, 20]);
    view.rerender(<LevelMeter isActive level={1} />);
    act(() => {
      vi.advanceTimersByTime(80);
    });
    expect(heights()).toEqual([105, 85, 105, 85, 105]);
    view.rerender(<LevelMeter isActive={false} level={1} />);
    expect(heights()).toEqual([20, 20, 20, 20, 20]);
    expect(screen.getByTestId("level-meter")).toHaveClass("opacity-30");
  });
});
