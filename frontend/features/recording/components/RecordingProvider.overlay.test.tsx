import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, render, waitFor } from "@testing-library/react";
import { useEffect, useLayoutEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { analytics } from "../../../shared/analytics";
import * as toasts from "../../../shared/lib/toasts";
import { RecordingStatusProvider } from "../../../shared/recording-status";
import { AuthContext, type AuthContextValue } from "../../auth";
import { useRecording, type RecordingContextValue } from "../hooks/useRecording";
import { RecordingProvider } from "./RecordingProvider";
import { QuietClient } from "./test-helpers";

let shell: FakeShell;
let failCreate: boolean;
const seen = {} as { recording: RecordingContextValue };

function Probe({ panel }: { panel: boolean }) {
  const recording = useRecording();
  useLayoutEffect(() => {
    seen.recording = recording;
  });
  const { attachOverlayStopHandler } = recording;
  useEffect(
    () => (panel ? attachOverlayStopHandler() : undefined),
    [panel, attachOverlayStopHandler],
  );
  return null;
}

function mount(panel = false) {
  const auth = { user: { uid: "u1" } } as unknown as AuthContextValue;
  render(
    <RecordingStatusProvider>
      <AuthContext.Provider value={auth}>
        <RecordingProvider
          apiKeys={{ deepgram: "k".repeat(40) }}
          sessionOptions={{ createTranscriptionService: () => new QuietClient() }}
        >
          <Probe panel={panel} />
        </RecordingProvider>
      </AuthContext.Provider>
    </RecordingStatusProvider>,
  );
}

const pushes = () =>
  shell.calls
    .filter((call) => call.cmd === "plugin:event|emit_to")
    .map((call) => call.args as { target: string; event: string; payload: unknown })
    .filter((entry) => entry.event === "recording-state-update");
const invoked = (cmd: string) => shell.calls.filter((call) => call.cmd === cmd).length;
const settle = (ms = 0) => act(() => new Promise((done) => setTimeout(done, ms)));

beforeEach(() => {
  for (const level of ["info", "warn", "error", "debug"] as const)
    vi.spyOn(console, level).mockImplementation(() => undefined);
  vi.spyOn(analytics, "trackRecording").mockImplementation(() => undefined);
  for (const name of ["toastError", "toastInfo", "toastWarning"] as const)
    vi.spyOn(toasts, name).mockImplementation(() => "");
  failCreate = false;
  shell = installFakeShell({
    handle: (cmd) => {
      if (cmd === "list_mic_devices")
        return [{ id: "windows_mic_name:Desk", name: "Desk", isDefault: true }];
      if (cmd === "start_mic_capture") return { deviceName: "Desk", usedFallback: false };
      if (cmd === "list_interrupted_recordings") return [];
      if (cmd === "finish_recording_spool")
        return { path: "/x/s.wav", size: 1044, channels: 2, durationMs: 1000 };
      if (cmd === "create_overlay_window" && failCreate) throw "No primary monitor found";
      return null;
    },
  });
});

afterEach(() => {
  shell.uninstall();
  vi.restoreAllMocks();
});

describe("the overlay relay", () => {
  it("pushes every change and every 250 ms to the overlay only while it is open", async () => {
    mount();
    await settle();
    await act(() => seen.recording.startRecording());
    expect(pushes()).toEqual([]);
    let opened: boolean | undefined;
    await act(async () => {
      opened = await seen.recording.openOverlay();
    });
    expect(opened).toBe(true);
    expect(seen.recording.isOverlayOpen).toBe(true);
    act(() =>
      QuietClient.latest!.transcript({
        id: "s1",
        source: "input",
        speaker: "You",
        text: "hello",
        timestamp: 1,
        createdAt: 1,
        isFinal: true,
      }),
    );
    const before = pushes().length;
    await settle(600);
    const after = pushes();
    // Two timer pushes at least, besides the duration's own changes.
    expect(after.length - before).toBeGreaterThanOrEqual(2);
    expect(after.every((push) => push.target === "overlay")).toBe(true);
    expect(after.at(-1)!.payload).toMatchObject({
      status: "recording",
      segments: [{ id: expect.any(String), source: "input", speaker: "You", text: "hello" }],
    });

    await act(() => seen.recording.closeOverlay());
    const closed = pushes().length;
    await settle(300);
    expect(pushes().length).toBe(closed);
    await act(() => seen.recording.discardRecording());
  });

  it("reports a failed overlay and pushes nothing for it", async () => {
    failCreate = true;
    mount();
    await settle();
    await act(() => seen.recording.startRecording());
    let opened: boolean | undefined;
    await act(async () => {
      opened = await seen.recording.openOverlay();
    });
    expect(opened).toBe(false);
    expect(seen.recording.isOverlayOpen).toBe(false);
    const count = pushes().length;
    await settle(300);
    expect(pushes().length).toBe(count);
    await act(() => seen.recording.discardRecording());
  });

  it.each([
    ["pause while recording", [], "overlay-pause-recording", "paused"],
    ["resume while paused", ["overlay-pause-recording"], "overlay-resume-recording", "recording"],
    ["resume while recording", [], "overlay-resume-recording", "recording"],
    ["pause while paused", ["overlay-pause-recording"], "overlay-pause-recording", "paused"],
  ])("%s", async (_, before, event, status) => {
    mount();
    await settle();
    await act(() => seen.recording.startRecording());
    for (const earlier of before) act(() => shell.deliver(earlier, {}));
    act(() => shell.deliver(event, {}));
    await settle();
    expect(seen.recording.status).toBe(status);
    // The overlay's own pauses are not the user's button presses in analytics.
    const names = vi.mocked(analytics.trackRecording).mock.calls.map(([name]) => name);
    expect(names).not.toContain("recording_paused");
    expect(names).not.toContain("recording_resumed");
    await act(() => seen.recording.discardRecording());
  });

  it("answers an overlay that says it is ready with the state at once", async () => {
    mount();
    await settle();
    act(() => shell.deliver("overlay-ready", {}));
    expect(pushes().at(-1)).toEqual({
      target: "overlay",
      event: "recording-state-update",
      payload: { status: "idle", duration: 0, segments: [] },
    });
  });

  it.each([
    ["with no panel mounted, the provider stops and hands off", false, true],
    ["with a panel mounted, the panel's stop is left to it", true, false],
  ])("on the overlay's stop %s", async (_, panel, handedOff) => {
    mount(panel);
    await settle();
    await act(() => seen.recording.startRecording());
    await act(() => seen.recording.openOverlay());
    act(() => shell.deliver("overlay-stop-recording", {}));
    await settle(50);
    expect(seen.recording.isOverlayOpen).toBe(false);
    expect(invoked("focus_main_window")).toBe(1);
    if (handedOff) {
      await waitFor(() => expect(seen.recording.status).toBe("idle"));
      expect(invoked("finish_recording_spool")).toBe(1);
    } else {
      await settle(100);
      expect(seen.recording.status).toBe("recording");
      expect(invoked("finish_recording_spool")).toBe(0);
      await act(() => seen.recording.discardRecording());
    }
  });
});
