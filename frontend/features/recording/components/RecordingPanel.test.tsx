import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, render, waitFor } from "@testing-library/react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PermissionsProvider } from "../../permissions";
import { withQueryClient } from "../../../testing/query-client";
import { RecordingContext, type RecordingContextValue } from "../hooks/useRecording";
import { INITIAL_RECORDING_STATE } from "../lib/recording-state";
import { RecordingPanel } from "./RecordingPanel";

let shell: FakeShell;
let microphone: () => unknown;
const visited: string[] = [];

function Where() {
  const { pathname } = useLocation();
  if (visited.at(-1) !== pathname) visited.push(pathname);
  return null;
}

function fakeRecording(change: Partial<RecordingContextValue> = {}): RecordingContextValue {
  return {
    ...INITIAL_RECORDING_STATE,
    inputDevice: { id: "windows_mic_name:Desk", name: "Desk", type: "microphone" },
    startRecording: vi.fn(() => new Promise<void>((done) => setTimeout(done, 30))),
    stopAndUpload: vi.fn(() => new Promise<void>((done) => setTimeout(done, 30))),
    discardRecording: vi.fn(() => Promise.resolve()),
    loadInputDevices: vi.fn(() => Promise.resolve()),
    attachOverlayStopHandler: vi.fn(() => () => undefined),
    openOverlay: vi.fn(() => Promise.resolve(true)),
    ...change,
  } as unknown as RecordingContextValue;
}

function mount(recording: RecordingContextValue, props: { userId?: string; disabled?: boolean }) {
  const tree = (panel: { userId?: string; disabled?: boolean }) => (
    <MemoryRouter initialEntries={["/app/settings"]}>
      <PermissionsProvider>
        <RecordingContext.Provider value={recording}>
          <RecordingPanel {...panel} />
        </RecordingContext.Provider>
      </PermissionsProvider>
      <Routes>
        <Route path="*" element={<Where />} />
      </Routes>
    </MemoryRouter>
  );
  const view = render(tree(props), { wrapper: withQueryClient() });
  return { ...view, update: (next: typeof props) => view.rerender(tree(next)) };
}

const settle = () => act(() => new Promise((done) => setTimeout(done, 120)));

beforeEach(() => {
  visited.length = 0;
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  microphone = () => ({ status: "granted", can_request: false, requires_settings: false });
  shell = installFakeShell({
    handle: (cmd) => {
      if (cmd === "get_platform_info")
        return { name: "linux", version: "12", display_name: "Linux 12" };
      if (cmd === "check_permission_status") return microphone();
      return null;
    },
  });
});

afterEach(() => shell.uninstall());

describe("the recording panel", () => {
  it("starts one recording for two menu events 10 ms apart, with the selected microphone", async () => {
    const recording = fakeRecording();
    mount(recording, { userId: "uid-ann" });
    await settle();
    act(() => shell.deliver("menu-new-conversation"));
    await act(() => new Promise((done) => setTimeout(done, 10)));
    act(() => shell.deliver("menu-new-conversation"));
    // The first start ends with the overlay; waiting on it, not on a clock, holds on a busy machine.
    await waitFor(() => expect(recording.openOverlay).toHaveBeenCalledTimes(1));
    await settle();
    expect(recording.startRecording).toHaveBeenCalledTimes(1);
    expect(recording.startRecording).toHaveBeenCalledWith("windows_mic_name:Desk");
    expect(visited.at(-1)).toBe("/app");
    // Once the first start is over, the menu may start again: the provider decides.
    act(() => shell.deliver("menu-new-conversation"));
    await waitFor(() => expect(recording.startRecording).toHaveBeenCalledTimes(2));
    expect(recording.discardRecording).not.toHaveBeenCalled();
  });

  it.each([
    ["denied", () => ({ status: "denied", can_request: false, requires_settings: true }), true],
    [
      "not asked yet",
      () => ({ status: "notdetermined", can_request: true, requires_settings: false }),
      true,
    ],
    [
      "a failing check",
      () => {
        throw "no sound server";
      },
      false,
    ],
  ])("with the microphone %s, starts nothing from the menu", async (_, answer, toOnboarding) => {
    microphone = answer;
    const recording = fakeRecording();
    mount(recording, { userId: "uid-ann" });
    await settle();
    act(() => shell.deliver("menu-new-conversation"));
    await settle();
    expect(recording.startRecording).not.toHaveBeenCalled();
    if (toOnboarding) {
      expect(visited.at(-1)).toBe("/onboarding");
    } else {
      expect(visited.at(-1)).toBe("/app");
      expect(console.error).toHaveBeenCalledWith(
        "[RecordingPanel] Failed to start recording from menu:",
        "no sound server",
      );
    }
  });

  it("hands a stopped recording off once for stops that overlap, and keeps it without a user", async () => {
    const onUploadComplete = vi.fn();
    const recording = fakeRecording({ status: "recording" });
    const view = render(
      <MemoryRouter>
        <PermissionsProvider>
          <RecordingContext.Provider value={recording}>
            <RecordingPanel userId="uid-ann" onUploadComplete={onUploadComplete} />
          </RecordingContext.Provider>
        </PermissionsProvider>
      </MemoryRouter>,
      { wrapper: withQueryClient() },
    );
    await settle();
    act(() => shell.deliver("overlay-stop-recording"));
    act(() => shell.deliver("menu-end-conversation"));
    await settle();
    expect(recording.stopAndUpload).toHaveBeenCalledTimes(1);
    expect(recording.stopAndUpload).toHaveBeenCalledWith("uid-ann", onUploadComplete);
    view.unmount();
    expect(shell.handlerCount("overlay-stop-recording")).toBe(0);

    const unsigned = fakeRecording({ status: "recording" });
    mount(unsigned, {});
    await settle();
    act(() => shell.deliver("overlay-stop-recording"));
    await settle();
    expect(console.error).toHaveBeenCalledWith("[RecordingPanel] Cannot upload - no userId");
    expect(unsigned.stopAndUpload).not.toHaveBeenCalled();
    expect(unsigned.discardRecording).not.toHaveBeenCalled();
  });

  it("lists the microphones once, only once it is enabled", async () => {
    const recording = fakeRecording();
    const view = mount(recording, { userId: "uid-ann", disabled: true });
    await settle();
    expect(recording.loadInputDevices).not.toHaveBeenCalled();
    view.update({ userId: "uid-ann", disabled: false });
    view.update({ userId: "uid-ann", disabled: true });
    view.update({ userId: "uid-ann", disabled: false });
    await waitFor(() => expect(recording.loadInputDevices).toHaveBeenCalledTimes(1));
  });

  describe("a start from the recording prompt", () => {
    const shownAfter = (ms: number) => () =>
      setTimeout(() => shell.deliver("overlay-shown", {}), ms);
    const cmds = () =>
      shell.calls
        .map((call) => call.cmd)
        .filter((cmd) =>
          ["focus_main_window", "hide_main_window", "close_overlay_window"].includes(cmd),
        );

    it.each([
      [
        "the overlay reports itself shown",
        shownAfter(20),
        true,
        ["focus_main_window", "hide_main_window"],
      ],
      ["no overlay could be built: main stays shown", null, false, ["focus_main_window"]],
    ])("%s", async (_, onOpen, built, expected) => {
      const recording = fakeRecording({
        openOverlay: vi.fn(() => {
          onOpen?.();
          return Promise.resolve(built);
        }),
      });
      mount(recording, { userId: "uid-ann" });
      await settle();
      act(() =>
        shell.deliver("notification-start-recording", { appName: "Zoom", bundleId: "zoom" }),
      );
      await waitFor(() => expect(recording.openOverlay).toHaveBeenCalledTimes(1));
      await settle();
      expect(recording.startRecording).toHaveBeenCalledWith("windows_mic_name:Desk");
      expect(cmds()).toEqual(expected);
    });

    it("hides main after 2 s without word from the overlay", async () => {
      const recording = fakeRecording({ openOverlay: vi.fn(() => Promise.resolve(true)) });
      mount(recording, { userId: "uid-ann" });
      await settle();
      act(() =>
        shell.deliver("notification-start-recording", { appName: "Zoom", bundleId: "zoom" }),
      );
      await waitFor(() => expect(recording.openOverlay).toHaveBeenCalled());
      await settle();
      expect(cmds()).toEqual(["focus_main_window"]);
      await waitFor(() => expect(cmds()).toEqual(["focus_main_window", "hide_main_window"]), {
        timeout: 4000,
      });
    });

    it("a failed start closes the overlay and leaves main shown; a denied microphone starts nothing", async () => {
      const failing = fakeRecording({
        startRecording: vi.fn(() => Promise.reject(new Error("busy"))),
      });
      const view = mount(failing, { userId: "uid-ann" });
      await settle();
      act(() => shell.deliver("notification-start-recording", {}));
      await settle();
      expect(cmds()).toEqual(["focus_main_window", "close_overlay_window"]);
      expect(console.error).toHaveBeenCalledWith(
        "[RecordingPanel] Failed to start recording from notification:",
        expect.any(Error),
      );
      view.unmount();

      microphone = () => ({ status: "denied", can_request: false, requires_settings: true });
      const denied = fakeRecording();
      mount(denied, { userId: "uid-ann" });
      await settle();
      act(() => shell.deliver("notification-start-recording", {}));
      await settle();
      expect(denied.startRecording).not.toHaveBeenCalled();
      expect(visited.at(-1)).toBe("/onboarding");
    });
  });
});
