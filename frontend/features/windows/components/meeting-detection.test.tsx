import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, render, waitFor } from "@testing-library/react";
import { useEffect, useLayoutEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import * as toasts from "../../../shared/lib/toasts";
import { withQueryClient } from "../../../testing/query-client";
import { AuthContext, type AuthContextValue } from "../../auth";
import { PermissionsProvider, useStartupPermissionChecks } from "../../permissions";
import { RecordingContext, type RecordingContextValue } from "../../recording";
import { nativeMeetingDetector, type MeetingDetector } from "../api/meeting-detector";
import { scriptedMeetingDetector } from "../api/scripted-meeting-detector";
import { useAutoRecordMeeting } from "../hooks/useAutoRecordMeeting";
import { useMeetingDetection, type MeetingDetectionValue } from "../hooks/useMeetingDetection";
import { MeetingDetectionProvider } from "./MeetingDetectionProvider";
import { MeetingPromptFlow } from "./MeetingPromptFlow";

let shell: FakeShell;
let microphone: string;
const seen = {} as { detection: MeetingDetectionValue };

function Probe() {
  // As the main page does: the microphone's state becomes known.
  useStartupPermissionChecks();
  const detection = useMeetingDetection();
  useLayoutEffect(() => {
    seen.detection = detection!;
  });
  return null;
}

// Stands in for the main page's slot for the handler.
function AutoRecordHost() {
  const handler = useAutoRecordMeeting();
  useEffect(() => {
    if (!handler) return;
    window.addEventListener("auto-record-meeting", handler);
    return () => window.removeEventListener("auto-record-meeting", handler);
  }, [handler]);
  return null;
}

function fakeRecording(change: Partial<RecordingContextValue> = {}): RecordingContextValue {
  return {
    status: "idle",
    wasAutoStarted: false,
    isOverlayOpen: false,
    inputDevice: { id: "mic-1", name: "Desk", type: "microphone" },
    startRecording: vi.fn(() => Promise.resolve()),
    markAsAutoStarted: vi.fn(),
    openOverlay: vi.fn(() => Promise.resolve(true)),
    closeOverlay: vi.fn(() => Promise.resolve()),
    stopAndUpload: vi.fn(() => Promise.resolve()),
    lastStoppedAtMs: () => 0,
    ...change,
  } as unknown as RecordingContextValue;
}

function mount(detector: MeetingDetector, recording = fakeRecording()) {
  const auth = { user: { uid: "u1" } } as unknown as AuthContextValue;
  const tree = (value: RecordingContextValue) => (
    <AuthContext.Provider value={auth}>
      <PermissionsProvider>
        <MeetingDetectionProvider detector={detector}>
          <RecordingContext.Provider value={value}>
            <MeetingPromptFlow />
            <AutoRecordHost />
            <Probe />
          </RecordingContext.Provider>
        </MeetingDetectionProvider>
      </PermissionsProvider>
    </AuthContext.Provider>
  );
  const view = render(tree(recording), { wrapper: withQueryClient() });
  return { ...view, change: (next: RecordingContextValue) => view.rerender(tree(next)) };
}

const cmds = () => shell.calls.map((call) => call.cmd).filter((cmd) => !cmd.includes("|"));
const count = (cmd: string) => cmds().filter((entry) => entry === cmd).length;
const shows = () =>
  shell.calls
    .filter((call) => call.cmd === "plugin:event|emit_to")
    .map((call) => call.args as { target: string; event: string; payload: unknown })
    .filter((entry) => entry.event === "notification-show");
const settle = (ms = 0) => act(() => new Promise((done) => setTimeout(done, ms)));
const zoom = (url = "https://zoom.us/j/1") => ({
  platform: "zoom",
  platform_display_name: "Zoom",
  title: "",
  url,
  source: "app",
});

async function report(url?: string) {
  act(() => window.__murvelMeetingDetector!.detect(zoom(url)));
  await settle();
  // The prompt page answers the window's creation once it listens.
  act(() => shell.deliver("notification-ui-ready", {}));
  await settle();
}

beforeEach(() => {
  for (const level of ["info", "warn", "error"] as const)
    vi.spyOn(console, level).mockImplementation(() => undefined);
  vi.spyOn(toasts, "toastInfo").mockImplementation(() => "");
  localStorage.clear();
  localStorage.setItem("hasCompletedOnboarding", "true");
  microphone = "granted";
  shell = installFakeShell({
    handle: (cmd) => {
      if (cmd === "get_platform_info")
        return { name: "linux", version: "12", display_name: "Linux 12" };
      if (cmd === "check_permission_status")
        return { status: microphone, can_request: false, requires_settings: false };
      if (cmd === "start_meeting_detection") throw "Meeting detection is only supported on macOS";
      return null;
    },
  });
});

afterEach(() => {
  shell.uninstall();
  vi.restoreAllMocks();
  delete window.__murvelMeetingDetector;
});

describe("meeting detection on this platform", () => {
  it("creates the hidden prompt window, fails to start, and never prompts", async () => {
    mount(nativeMeetingDetector);
    await waitFor(() => expect(seen.detection.error).toBe("Failed to start meeting detection"));
    expect(cmds()).toEqual(
      expect.arrayContaining(["ensure_notification_window", "start_meeting_detection"]),
    );
    expect(cmds().indexOf("ensure_notification_window")).toBeLessThan(
      cmds().indexOf("start_meeting_detection"),
    );
    expect(seen.detection.isDetecting).toBe(false);
    expect(console.error).toHaveBeenCalledWith(
      "[MeetingDetection] Failed to start:",
      "Meeting detection is only supported on macOS",
    );
    // The hidden window's own countdown dismisses nothing and shows nothing.
    act(() => shell.deliver("notification-dismissed", { appName: "", bundleId: "" }));
    await settle(20);
    expect(count("create_notification_window")).toBe(0);
    expect(count("create_auto_record_popup")).toBe(0);
    expect(shows()).toEqual([]);
  });

  it("without the microphone starts nothing and says why when asked", async () => {
    microphone = "denied";
    mount(nativeMeetingDetector);
    await settle(50);
    expect(count("ensure_notification_window")).toBe(0);
    await act(() => seen.detection.startDetection());
    expect(seen.detection.error).toBe("Not ready for meeting detection (check permissions)");
    expect(count("start_meeting_detection")).toBe(0);
  });

  it("turned off in the settings, attempts no start and builds no prompt window", async () => {
    localStorage.setItem("murvel-meeting-detection-enabled", "false");
    mount(nativeMeetingDetector);
    await settle(50);
    expect(seen.detection.isEnabled).toBe(false);
    expect(cmds()).not.toContain("ensure_notification_window");
    expect(cmds()).not.toContain("start_meeting_detection");
  });
});

describe("prompts for reported meetings", () => {
  it("prompts, ignores stale dismissals, honours the real one until the meeting ends", async () => {
    mount(scriptedMeetingDetector());
    await waitFor(() => expect(seen.detection.isDetecting).toBe(true));
    await report();
    expect(shows()).toEqual([
      {
        target: "notification",
        event: "notification-show",
        payload: {
          title: "Meeting detected",
          message: "Zoom",
          actionLabel: "Start recording",
          appName: "Zoom",
          bundleId: "zoom",
        },
      },
    ]);

    // A dismissal that answers no prompt (the hidden window's countdown) declines nothing:
    // once the prompt is gone another way, the same meeting is offered again.
    act(() => shell.deliver("notification-dismissed", { appName: "", bundleId: "" }));
    act(() => shell.deliver("notification-start-recording", { appName: "Zoom", bundleId: "zoom" }));
    await report();
    expect(shows()).toHaveLength(2);
    // The user's own dismissal declines this meeting until it ends.
    act(() => shell.deliver("notification-dismissed", { appName: "Zoom", bundleId: "zoom" }));
    await report();
    expect(shows()).toHaveLength(2);
    await report("https://zoom.us/j/2");
    expect(shows()).toHaveLength(3);

    act(() => window.__murvelMeetingDetector!.end());
    await settle();
    expect(count("close_notification_window")).toBe(1);
    await report();
    expect(shows()).toHaveLength(4);
  });

  it("offers nothing within 5 s of a stop", async () => {
    mount(scriptedMeetingDetector(), fakeRecording({ lastStoppedAtMs: () => Date.now() - 3000 }));
    await waitFor(() => expect(seen.detection.isDetecting).toBe(true));
    await report();
    expect(count("create_notification_window")).toBe(0);
  });
});

describe("automatic recording", () => {
  it("records a reported meeting with overlay and notice, once, and ends it with the meeting", async () => {
    localStorage.setItem("murvel-meeting-auto-record-enabled", "true");
    const idle = fakeRecording();
    const view = mount(scriptedMeetingDetector(), idle);
    await waitFor(() => expect(seen.detection.isDetecting).toBe(true));
    act(() => window.__murvelMeetingDetector!.detect(zoom()));
    await waitFor(() => expect(idle.openOverlay).toHaveBeenCalled());
    await settle();
    expect(idle.startRecording).toHaveBeenCalledWith("mic-1");
    expect(idle.markAsAutoStarted).toHaveBeenCalled();
    expect(shell.calls.find((call) => call.cmd === "create_auto_record_popup")?.args).toEqual({
      platform: "zoom",
      platformDisplayName: "Zoom",
    });
    // Automatic recording shows no prompt.
    expect(count("create_notification_window")).toBe(0);

    const running = fakeRecording({
      status: "recording",
      wasAutoStarted: true,
      isOverlayOpen: true,
    });
    view.change(running);
    act(() => window.__murvelMeetingDetector!.detect(zoom()));
    await settle(20);
    expect(running.startRecording).not.toHaveBeenCalled();

    act(() => window.__murvelMeetingDetector!.end());
    await waitFor(() => expect(running.stopAndUpload).toHaveBeenCalledWith("u1"));
    expect(running.closeOverlay).toHaveBeenCalled();
    await waitFor(() =>
      expect(toasts.toastInfo).toHaveBeenCalledWith("Meeting ended - recording saved"),
    );
  });

  it("never stops a recording started by hand", async () => {
    const byHand = fakeRecording({ status: "recording", wasAutoStarted: false });
    mount(scriptedMeetingDetector(), byHand);
    await waitFor(() => expect(seen.detection.isDetecting).toBe(true));
    act(() => window.__murvelMeetingDetector!.end());
    await settle(20);
    expect(byHand.stopAndUpload).not.toHaveBeenCalled();
  });
});
