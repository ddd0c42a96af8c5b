import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, render } from "@testing-library/react";
import { useLayoutEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import * as toasts from "../../../shared/lib/toasts";
import { RecordingStatusProvider } from "../../../shared/recording-status";
import { RecordingProvider } from "../components/RecordingProvider";
import { INPUT_DEVICES_CHANGED_EVENT } from "./useInputDevices";
import { useRecording, type RecordingContextValue } from "./useRecording";

interface Mic {
  id: string;
  name: string;
  isDefault: boolean;
}
const mic = (name: string, isDefault = false): Mic => ({
  id: `windows_mic_name:${name}`,
  name,
  isDefault,
});
const BUILTIN = mic("Internal Microphone", true);
const USB = mic("USB Conference Mic");
const LINE = mic("Line In");

let shell: FakeShell;
let microphones: Mic[];
let defaultOutput: () => unknown;
const seen = {} as { recording: RecordingContextValue };

function Probe() {
  const recording = useRecording();
  useLayoutEffect(() => {
    seen.recording = recording;
  });
  return null;
}

// A live-transcription client that never hears anything.
const quietClient = () => ({
  initialize() {},
  start() {},
  feedAudio() {},
  stop: () => Promise.resolve(),
  dispose: () => Promise.resolve(),
  onTranscript() {},
  onError() {},
});

async function mount() {
  render(
    <RecordingStatusProvider>
      <RecordingProvider
        apiKeys={{ deepgram: "k".repeat(40) }}
        sessionOptions={{ createTranscriptionService: quietClient }}
      >
        <Probe />
      </RecordingProvider>
    </RecordingStatusProvider>,
  );
  await act(async () => seen.recording.loadInputDevices());
}

const infos = () => vi.mocked(toasts.toastInfo).mock.calls.map(([text]) => text);
const selected = () => seen.recording.inputDevice?.name ?? null;

async function change(next: Mic[]) {
  microphones = next;
  vi.mocked(toasts.toastInfo).mockClear();
  await act(async () => {
    shell.deliver(INPUT_DEVICES_CHANGED_EVENT);
    await new Promise((done) => setTimeout(done, 20));
  });
}

beforeEach(() => {
  for (const level of ["info", "warn", "error"] as const) {
    vi.spyOn(console, level).mockImplementation(() => undefined);
  }
  for (const name of ["toastError", "toastInfo", "toastWarning"] as const) {
    vi.spyOn(toasts, name).mockImplementation(() => "");
  }
  microphones = [BUILTIN, LINE];
  defaultOutput = () => "Speakers";
  shell = installFakeShell({
    handle: (cmd) => {
      if (cmd === "list_mic_devices") return microphones;
      if (cmd === "get_default_output_device") return defaultOutput();
      if (cmd === "list_interrupted_recordings") return [];
      if (cmd === "start_mic_capture_device")
        return { deviceName: BUILTIN.name, usedFallback: false };
      return null;
    },
  });
});

afterEach(() => shell.uninstall());

describe("microphones that come and go", () => {
  it("in automatic mode, switches to a better one that comes and back when it goes", async () => {
    await mount();
    expect(selected()).toBe("Internal Microphone");
    expect(seen.recording.inputDevice?.category).toBe("builtin");

    await change([BUILTIN, LINE, USB]);
    expect(infos()).toEqual(["USB Conference Mic connected", "Switched to USB Conference Mic"]);
    expect(selected()).toBe("USB Conference Mic");
    expect(seen.recording.availableInputDevices.map((device) => device.name)).toEqual([
      "Internal Microphone",
      "Line In",
      "USB Conference Mic",
    ]);

    // The same list again (a volume change, a second notice of one plug): nothing to tell.
    await change([BUILTIN, LINE, USB]);
    expect(infos()).toEqual([]);

    await change([BUILTIN, LINE]);
    expect(infos()).toEqual(["USB Conference Mic disconnected", "Switched to Internal"]);
    expect(selected()).toBe("Internal Microphone");
    expect(seen.recording.inputDeviceSelectionMode).toBe("auto");
  });

  it("in manual mode, keeps the choice until it goes, then picks again in automatic mode", async () => {
    await mount();
    act(() => seen.recording.selectInputDevice(LINE.id));
    expect([selected(), seen.recording.inputDeviceSelectionMode]).toEqual(["Line In", "manual"]);

    await change([BUILTIN, LINE, USB]);
    expect(infos()).toEqual(["USB Conference Mic connected"]);
    expect(selected()).toBe("Line In");

    await change([BUILTIN, USB]);
    expect(infos()).toEqual(["Line In disconnected", "Switched to USB Conference Mic"]);
    expect([selected(), seen.recording.inputDeviceSelectionMode]).toEqual([
      "USB Conference Mic",
      "auto",
    ]);

    act(() => seen.recording.selectInputDevice(BUILTIN.id));
    act(() => seen.recording.resetToAutoDeviceSelection());
    expect([selected(), seen.recording.inputDeviceSelectionMode]).toEqual([
      "USB Conference Mic",
      "auto",
    ]);
    // An id that is not listed changes nothing.
    act(() => seen.recording.selectInputDevice("windows_mic_name:Gone"));
    expect(selected()).toBe("USB Conference Mic");
  });

  it("keeps the microphone of a running recording: a choice is refused with a notice", async () => {
    await mount();
    await act(() => seen.recording.startRecording(BUILTIN.id));
    expect(seen.recording.status).toBe("recording");
    vi.mocked(toasts.toastInfo).mockClear();
    act(() => seen.recording.selectInputDevice(LINE.id));
    expect(infos()).toEqual(["Stop recording before switching microphones"]);
    expect(selected()).toBe("Internal Microphone");
    await act(() => seen.recording.discardRecording());
  });

  it("follows the output to a Bluetooth microphone, and ignores a failing output query", async () => {
    const HEADSET = mic("Jabra Evolve2 65");
    microphones = [BUILTIN, HEADSET];
    defaultOutput = () => "Jabra Evolve2 65";
    await mount();
    expect(selected()).toBe("Jabra Evolve2 65");

    defaultOutput = () => {
      throw "no server";
    };
    act(() => seen.recording.selectInputDevice(BUILTIN.id));
    await act(async () => seen.recording.loadInputDevices());
    act(() => seen.recording.resetToAutoDeviceSelection());
    // The last known output name still counts.
    expect(selected()).toBe("Jabra Evolve2 65");
  });

  it("tells nothing for the first notice before any listing, and stops listening when unmounted", async () => {
    const view = render(
      <RecordingStatusProvider>
        <RecordingProvider apiKeys={{}}>
          <Probe />
        </RecordingProvider>
      </RecordingStatusProvider>,
    );
    await act(async () => undefined);
    await change([BUILTIN, USB]);
    expect(infos()).toEqual([]);
    expect(seen.recording.availableInputDevices).toHaveLength(2);
    view.unmount();
    expect(shell.handlerCount(INPUT_DEVICES_CHANGED_EVENT)).toBe(0);
  });
});
