import { act, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { scriptedMeetingDetector } from "../api/scripted-meeting-detector";
import {
  installMeetingWindow,
  count,
  fakeRecording,
  mountMeetingDetection,
  report,
  seen,
  settle,
  shell,
  shows,
} from "./test-helpers";

installMeetingWindow();

describe("prompts for reported meetings", () => {
  it("prompts, ignores stale dismissals, honours the real one until the meeting ends", async () => {
    mountMeetingDetection(scriptedMeetingDetector());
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
    mountMeetingDetection(
      scriptedMeetingDetector(),
      fakeRecording({ lastStoppedAtMs: () => Date.now() - 3000 }),
    );
    await waitFor(() => expect(seen.detection.isDetecting).toBe(true));
    await report();
    expect(count("create_notification_window")).toBe(0);
  });
});
