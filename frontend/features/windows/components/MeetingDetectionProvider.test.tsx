import { act, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { nativeMeetingDetector } from "../api/meeting-detector";
import {
  installMeetingWindow,
  commands,
  count,
  mountMeetingDetection,
  platform,
  seen,
  settle,
  shell,
  shows,
} from "./test-helpers";

installMeetingWindow();

describe("meeting detection on this platform", () => {
  it("creates the hidden prompt window, fails to start, and never prompts", async () => {
    mountMeetingDetection(nativeMeetingDetector);
    await waitFor(() => expect(seen.detection.error).toBe("Failed to start meeting detection"));
    expect(commands()).toEqual(
      expect.arrayContaining(["ensure_notification_window", "start_meeting_detection"]),
    );
    expect(commands().indexOf("ensure_notification_window")).toBeLessThan(
      commands().indexOf("start_meeting_detection"),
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
    platform.microphone = "denied";
    mountMeetingDetection(nativeMeetingDetector);
    await settle(50);
    expect(count("ensure_notification_window")).toBe(0);
    await act(() => seen.detection.startDetection());
    expect(seen.detection.error).toBe("Not ready for meeting detection (check permissions)");
    expect(count("start_meeting_detection")).toBe(0);
  });

  it("turned off in the settings, attempts no start and builds no prompt window", async () => {
    localStorage.setItem("murvel-meeting-detection-enabled", "false");
    mountMeetingDetection(nativeMeetingDetector);
    await settle(50);
    expect(seen.detection.isEnabled).toBe(false);
    expect(commands()).not.toContain("ensure_notification_window");
    expect(commands()).not.toContain("start_meeting_detection");
  });
});
