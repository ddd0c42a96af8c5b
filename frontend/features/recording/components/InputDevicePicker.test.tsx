import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { RecordingContext, type RecordingContextValue } from "../hooks/useRecording";
import { INITIAL_RECORDING_STATE } from "../lib/recording-state";
import type { AudioDevice } from "../lib/types";
import { InputDevicePicker } from "./InputDevicePicker";

const HEADSET: AudioDevice = {
  id: "h",
  name: "Headset Microphone (Jabra Evolve2 65)",
  type: "microphone",
};
const USB: AudioDevice = { id: "u", name: "USB Conference Mic", type: "microphone" };
const BUILTIN: AudioDevice = {
  id: "b",
  name: "Internal Microphone",
  type: "microphone",
  isDefault: true,
};

function mount(change: Partial<RecordingContextValue>) {
  const value = {
    ...INITIAL_RECORDING_STATE,
    availableInputDevices: [HEADSET, USB, BUILTIN],
    loadInputDevices: vi.fn(() => Promise.resolve()),
    selectInputDevice: vi.fn(),
    resetToAutoDeviceSelection: vi.fn(),
    ...change,
  } as unknown as RecordingContextValue;
  render(
    <div>
      <p>outside</p>
      <RecordingContext.Provider value={value}>
        <InputDevicePicker />
      </RecordingContext.Provider>
    </div>,
  );
  return value;
}

const button = () => screen.getByTitle(/^Microphone: /);
const menu = () => screen.queryByRole("menu");

describe("the microphone picker", () => {
  it("names the selection short on the button and in full in its tooltip", () => {
    mount({ inputDevice: HEADSET });
    expect(button()).toHaveTextContent("Headset (Jabr...");
    expect(button()).toHaveAttribute("title", "Microphone: Headset Microphone (Jabra Evolve2 65)");
  });

  it("lists the microphones at each opening, picks by hand, and closes after a choice", () => {
    const value = mount({ inputDevice: BUILTIN });
    fireEvent.click(button());
    expect(value.loadInputDevices).toHaveBeenCalledTimes(1);
    expect(menu()).toHaveTextContent("Input Device");
    expect(menu()).toHaveTextContent("Auto-selecting best microphone");
    expect(screen.queryByRole("button", { name: "Auto" })).toBeNull();
    const rows = screen.getAllByRole("menuitemradio");
    expect(rows.map((row) => row.textContent)).toEqual([
      "Headset Microphone (Jabra Evolve2 65)",
      "USB Conference Mic",
      "Internal MicrophoneDefault",
    ]);
    expect(rows.map((row) => row.getAttribute("aria-checked"))).toEqual(["false", "false", "true"]);

    fireEvent.click(rows[1]!);
    expect(value.selectInputDevice).toHaveBeenCalledWith("u", true);
    expect(menu()).toBeNull();

    fireEvent.click(button());
    expect(value.loadInputDevices).toHaveBeenCalledTimes(2);
  });

  it("closes on Escape and on a press outside, not on a press inside", () => {
    mount({ inputDevice: BUILTIN, inputDeviceSelectionMode: "manual" });
    fireEvent.click(button());
    expect(menu()).toHaveTextContent("Manually selected");
    fireEvent.mouseDown(screen.getByText("Input Device"));
    expect(menu()).not.toBeNull();
    fireEvent.keyDown(document, { key: "Escape" });
    expect(menu()).toBeNull();
    fireEvent.click(button());
    fireEvent.mouseDown(screen.getByText("outside"));
    expect(menu()).toBeNull();
  });

  it("offers Auto in manual mode and says when there is no microphone", () => {
    const value = mount({ availableInputDevices: [], inputDeviceSelectionMode: "manual" });
    expect(button()).toHaveTextContent("No device");
    expect(button()).toHaveAttribute("title", "Microphone: None");
    fireEvent.click(button());
    expect(menu()).toHaveTextContent("No microphones found");
    fireEvent.click(screen.getByRole("button", { name: "Auto" }));
    expect(value.resetToAutoDeviceSelection).toHaveBeenCalled();
  });

  it.each(["recording", "paused"] as const)("is disabled while %s", (status) => {
    mount({ inputDevice: BUILTIN, status });
    expect(button()).toBeDisabled();
  });
});
