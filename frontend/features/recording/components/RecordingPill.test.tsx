import { fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { RecordingContext, type RecordingContextValue } from "../hooks/useRecording";
import { INITIAL_RECORDING_STATE } from "../lib/recording-state";
import { RecordingPill } from "./RecordingPill";
import { levelMeterHeights } from "./test-helpers";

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
    expect(levelMeterHeights()).toEqual([20, 20, 20, 20, 20]);
  });

  it("is absent while the panel is expanded, even during a recording", () => {
    mount(context({ panelMode: "expanded" }));
    expect(screen.queryByTestId("recording-pill")).toBeNull();
  });
});
