import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, render, screen } from "@testing-library/react";
import { useEffect, useLayoutEffect } from "react";
import { afterEach, beforeEach, vi } from "vitest";
import * as toasts from "../../../shared/lib/toasts";
import { withQueryClient } from "../../../testing/query-client";
import { AuthContext, type AuthContextValue } from "../../auth";
import { PermissionsProvider, useStartupPermissionChecks } from "../../permissions";
import { RecordingContext, type RecordingContextValue } from "../../recording";
import type { MeetingDetector } from "../api/meeting-detector";
import { useAutoRecordMeeting } from "../hooks/useAutoRecordMeeting";
import { useMeetingDetection, type MeetingDetectionValue } from "../hooks/useMeetingDetection";
import { MeetingDetectionProvider } from "./MeetingDetectionProvider";
import { MeetingPromptFlow } from "./MeetingPromptFlow";
import { RecordingPromptPage } from "./RecordingPromptPage";

// What the tests of this folder share: the prompt and notice cards in their own windows, and
// the main page's meeting detection.

/** The fake shell of the window under test, installed by installCardWindow or installMeetingWindow. */
export let shell: FakeShell;

/** Installs the card window's shell ("notification") and fake timers around each test of the calling file. */
export function installCardWindow(): void {
  beforeEach(() => {
    vi.useFakeTimers();
    shell = installFakeShell({ label: "notification" });
  });

  afterEach(() => {
    shell.uninstall();
    vi.useRealTimers();
  });
}

export const sent = () =>
  shell.calls
    .filter((call) => call.cmd === "plugin:event|emit_to")
    .map((call) => call.args as { target: string; event: string; payload: unknown });
export const commands = () =>
  shell.calls.map((call) => call.cmd).filter((cmd) => !cmd.includes("|"));

// In slices: React renders between them, and each render may arm the next timer.
export async function advance(ms: number) {
  for (let left = ms; left >= 0; left -= 50) {
    await act(() => vi.advanceTimersByTimeAsync(Math.min(50, left)));
    if (left === 0) break;
  }
}

export function cardOf(testId: string, width = 340) {
  const card = screen.getByTestId(testId);
  card.getBoundingClientRect = () => ({ width }) as DOMRect;
  return card;
}

export async function mountPrompt() {
  render(<RecordingPromptPage />);
  await advance(0);
}

export const show = (payload: Record<string, unknown>) =>
  act(() => shell.deliver("notification-show", payload));

// The main page's meeting detection as its tests see it: the provider, the prompt flow and
// the automatic recording over a fake shell on Linux, where native detection cannot start.

/** The microphone's permission status the shell reports. */
export const platform = { microphone: "granted" };
export const seen = {} as { detection: MeetingDetectionValue };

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

export function fakeRecording(change: Partial<RecordingContextValue> = {}): RecordingContextValue {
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

export function mountMeetingDetection(detector: MeetingDetector, recording = fakeRecording()) {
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

export const count = (cmd: string) => commands().filter((entry) => entry === cmd).length;
export const shows = () =>
  shell.calls
    .filter((call) => call.cmd === "plugin:event|emit_to")
    .map((call) => call.args as { target: string; event: string; payload: unknown })
    .filter((entry) => entry.event === "notification-show");
export const settle = (ms = 0) => act(() => new Promise((done) => setTimeout(done, ms)));
export const zoom = (url = "https://zoom.us/j/1") => ({
  platform: "zoom",
  platform_display_name: "Zoom",
  title: "",
  url,
  source: "app",
});

export async function report(url?: string) {
  act(() => window.__murvelMeetingDetector!.detect(zoom(url)));
  await settle();
  // The prompt page answers the window's creation once it listens.
  act(() => shell.deliver("notification-ui-ready", {}));
  await settle();
}

/** Installs the main window's shell around each test of the calling file. */
export function installMeetingWindow(): void {
  beforeEach(() => {
    for (const level of ["info", "warn", "error"] as const)
      vi.spyOn(console, level).mockImplementation(() => undefined);
    vi.spyOn(toasts, "toastInfo").mockImplementation(() => "");
    localStorage.clear();
    localStorage.setItem("hasCompletedOnboarding", "true");
    platform.microphone = "granted";
    shell = installFakeShell({
      handle: (cmd) => {
        if (cmd === "get_platform_info")
          return { name: "linux", version: "12", display_name: "Linux 12" };
        if (cmd === "check_permission_status")
          return { status: platform.microphone, can_request: false, requires_settings: false };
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
}
