import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, render } from "@testing-library/react";
import { useLayoutEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { analytics } from "../../../shared/analytics";
import * as toasts from "../../../shared/lib/toasts";
import { RecordingStatusProvider, useRecordingStatus } from "../../../shared/recording-status";
import { useRecording, type RecordingContextValue } from "../hooks/useRecording";
import { RecordingProvider } from "./RecordingProvider";
import { QuietClient } from "./test-helpers";

let shell: FakeShell;
let answers: Record<string, () => unknown>;
const seen = {} as { recording: RecordingContextValue; isRecording: boolean };
const sessionOptions = { createTranscriptionService: () => new QuietClient() };

function Probe() {
  const recording = useRecording();
  const { isRecording } = useRecordingStatus();
  useLayoutEffect(() => {
    seen.recording = recording;
    seen.isRecording = isRecording;
  });
  return null;
}

function mount(apiKeys: Record<string, string> = { deepgram: "k".repeat(40) }) {
  return render(
    <RecordingStatusProvider>
      <RecordingProvider apiKeys={apiKeys} sessionOptions={sessionOptions}>
        <Probe />
      </RecordingProvider>
    </RecordingStatusProvider>,
  );
}

const tracked = () => vi.mocked(analytics.trackRecording).mock.calls.map(([event]) => event);
const syncs = () =>
  shell.calls
    .filter((call) => call.cmd === "set_recording_state")
    .map((call) => (call.args as { isRecording: boolean }).isRecording);

beforeEach(() => {
  for (const level of ["info", "warn", "error", "debug"] as const) {
    vi.spyOn(console, level).mockImplementation(() => undefined);
  }
  vi.spyOn(analytics, "trackRecording").mockImplementation(() => undefined);
  for (const name of ["toastError", "toastInfo", "toastWarning"] as const) {
    vi.spyOn(toasts, name).mockImplementation(() => "");
  }
  answers = {
    list_mic_devices: () => [{ id: "windows_mic_name:Desk", name: "Desk", isDefault: true }],
    start_mic_capture: () => ({ deviceName: "Desk", usedFallback: false }),
    list_interrupted_recordings: () => [],
    finish_recording_spool: () => ({ path: "/x/s.wav", size: 1044, channels: 2, durationMs: 1000 }),
  };
  shell = installFakeShell({ handle: (cmd) => answers[cmd]?.() });
});

afterEach(() => {
  shell.uninstall();
});

describe("the recording provider", () => {
  it("starts, shows the transcript, stops with analytics, and tells the app and the shell", async () => {
    mount();
    await act(() => seen.recording.startRecording());
    expect(seen.recording).toMatchObject({
      status: "recording",
      panelMode: "expanded",
      outputDevice: { id: "__ALL_SYSTEM_AUDIO__" },
    });
    expect(seen.isRecording).toBe(true);
    expect(tracked()).toEqual(["recording_started", "transcription_service_ab_test"]);
    expect(vi.mocked(analytics.trackRecording).mock.calls[0]![1]).toMatchObject({
      transcription_service: "deepgram",
      input_device_type: "Desk",
      output_device_type: "All System Audio",
      has_system_audio: true,
      echo_safe_mode: false,
    });

    act(() =>
      QuietClient.latest!.transcript({
        id: "s1",
        source: "output",
        speaker: "Speaker 2",
        text: "hi",
        timestamp: 1,
        createdAt: 1,
        isFinal: true,
      }),
    );
    expect(seen.recording.segments.map((segment) => [segment.speaker, segment.text])).toEqual([
      ["Speaker 2", "hi"],
    ]);

    let result: unknown;
    await act(async () => {
      result = await seen.recording.stopRecording();
    });
    expect(result).toMatchObject({ mergedAudio: { path: "/x/s.wav", size: 1044 } });
    expect(seen.recording.status).toBe("stopped");
    expect(seen.isRecording).toBe(false);
    expect(vi.mocked(analytics.trackRecording).mock.calls.at(-1)).toEqual([
      "recording_stopped",
      expect.objectContaining({
        segment_count: 1,
        file_size_bytes: 1044,
        audio_save_mode: "merged",
      }),
    ]);
    // A second stop answers null and reports nothing more.
    await act(async () => {
      expect(await seen.recording.stopRecording()).toBeNull();
    });
    expect(tracked().filter((event) => event === "recording_stopped")).toHaveLength(1);
    expect(syncs()).toEqual([false, true, false]);
  });

  it("never drops a recording that is running or not yet saved for a new one", async () => {
    mount();
    await act(() => seen.recording.startRecording());
    await act(async () => {
      await expect(seen.recording.startRecording()).rejects.toThrow(/still in progress/);
    });
    expect(seen.recording.status).toBe("recording");
    await act(async () => void (await seen.recording.stopRecording()));
    await act(async () => {
      await expect(seen.recording.startRecording()).rejects.toThrow(/still in progress/);
    });
    expect(toasts.toastWarning).toHaveBeenCalledTimes(2);
    expect(shell.calls.filter((call) => call.cmd === "discard_recording_spool")).toHaveLength(0);
  });

  it.each([
    ["no key", {}, (): void => undefined, "No API key configured for deepgram"],
    [
      "no microphone",
      { deepgram: "k".repeat(40) },
      (): void => {
        answers.start_mic_capture = (): never => {
          throw "No microphone device available";
        };
      },
      "No microphone device available",
    ],
  ])(
    "a failed start (%s) shows one error toast and goes back to idle",
    async (_name, keys, arrange, text) => {
      arrange();
      mount(keys);
      await act(async () => {
        await expect(seen.recording.startRecording()).rejects.toThrow(text);
      });
      expect(seen.recording).toMatchObject({ status: "idle", error: text });
      expect(toasts.toastError).toHaveBeenCalledExactlyOnceWith(text);
      expect(tracked()).toEqual(["recording_error"]);
      // Nothing holds the provider: the next start may go ahead.
      answers.start_mic_capture = () => ({ deviceName: "Desk", usedFallback: false });
      if (text === "No microphone device available") {
        await act(() => seen.recording.startRecording());
        expect(seen.recording.status).toBe("recording");
      }
    },
  );

  it("says when system audio is missing, and discards back to the initial state", async () => {
    answers.start_all_audio_capture = () => {
      throw "Audio initialization failed: none";
    };
    mount();
    await act(() => seen.recording.startRecording());
    expect(toasts.toastInfo).toHaveBeenCalledWith(
      "System audio unavailable. Recording with microphone only. Grant Screen Recording in System Settings if needed.",
    );
    expect(vi.mocked(analytics.trackRecording).mock.calls[0]![1]).toMatchObject({
      has_system_audio: false,
    });
    act(() => seen.recording.togglePanel());
    expect(seen.recording.panelMode).toBe("minimized");
    await act(() => seen.recording.discardRecording());
    expect(seen.recording).toMatchObject({
      status: "idle",
      panelMode: "hidden",
      inputDevice: null,
      sessionId: null,
    });
    expect(shell.calls.map((call) => call.cmd)).toContain("discard_recording_spool");
    expect(tracked().at(-1)).toBe("recording_discarded");
  });

  it("lets a level through at most every 50 ms per source", async () => {
    vi.useFakeTimers({ now: 0, toFake: ["Date"] });
    try {
      mount();
      await act(() => seen.recording.startRecording());
      const pcm = (value: number) => btoa(String.fromCharCode(value & 0xff, value >> 8));
      const mic = (value: number) =>
        act(() =>
          shell.deliver("mic-audio-data", { data: pcm(value), length: 2, sample_rate: 16000 }),
        );
      const system = (value: number) =>
        act(() =>
          shell.deliver("system-audio-data", { data: pcm(value), length: 2, sample_rate: 16000 }),
        );
      // System audio is one chunk per event: two 30 ms apart change the level once.
      vi.setSystemTime(100);
      system(3277);
      const first = seen.recording.outputAudioLevel;
      vi.setSystemTime(115);
      mic(3277);
      vi.setSystemTime(165); // the microphone passes on a chunk after 50 ms
      mic(3277);
      vi.setSystemTime(130);
      system(0);
      expect(first).toBeGreaterThan(0.29);
      expect(seen.recording.outputAudioLevel).toBe(first);
      expect(seen.recording.inputAudioLevel).toBeGreaterThan(0.29);
      vi.setSystemTime(200);
      system(0);
      expect(seen.recording.outputAudioLevel).toBe(0);
    } finally {
      vi.useRealTimers();
    }
  });
});
