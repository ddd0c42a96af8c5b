import { act, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import * as toasts from "../../../shared/lib/toasts";
import { scriptedMeetingDetector } from "../api/scripted-meeting-detector";
import {
  installMeetingWindow,
  count,
  fakeRecording,
  mountMeetingDetection,
  seen,
  settle,
  shell,
  zoom,
} from "../components/test-helpers";

installMeetingWindow();

describe("automatic recording", () => {
  it("records a reported meeting with overlay and notice, once, and ends it with the meeting", async () => {
    localStorage.setItem("murvel-meeting-auto-record-enabled", "true");
    const idle = fakeRecording();
    const view = mountMeetingDetection(scriptedMeetingDetector(), idle);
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
    mountMeetingDetection(scriptedMeetingDetector(), byHand);
    await waitFor(() => expect(seen.detection.isDetecting).toBe(true));
    act(() => window.__murvelMeetingDetector!.end());
    await settle(20);
    expect(byHand.stopAndUpload).not.toHaveBeenCalled();
  });
});
