import { act, render, renderHook } from "@testing-library/react";
import { useEffect } from "react";
import { MemoryRouter, useNavigate, type NavigateFunction } from "react-router";
import { describe, expect, it, vi } from "vitest";
import { useAnalyticsSession } from "./useAnalyticsSession";
import { usePageTracking } from "./usePageTracking";

function fakeTracker() {
  const log: string[] = [];
  return {
    log,
    startSession: vi.fn(() => log.push("start")),
    endSession: vi.fn(() => log.push("end")),
    track: vi.fn((event: string, properties?: Record<string, unknown>) =>
      log.push(properties?.screen_name ? `${event} ${String(properties.screen_name)}` : event),
    ),
  };
}

describe("useAnalyticsSession", () => {
  it("starts at mount, resumes on showing, ends on page hide and at unmount, then stops listening", () => {
    const tracker = fakeTracker();
    const { unmount } = renderHook(() => useAnalyticsSession(tracker));
    vi.spyOn(document, "visibilityState", "get").mockReturnValue("hidden");
    document.dispatchEvent(new Event("visibilitychange"));
    vi.spyOn(document, "visibilityState", "get").mockReturnValue("visible");
    document.dispatchEvent(new Event("visibilitychange"));
    window.dispatchEvent(new Event("pagehide"));
    unmount();
    document.dispatchEvent(new Event("visibilitychange"));
    window.dispatchEvent(new Event("pagehide"));
    expect(tracker.log).toEqual(["start", "session_resume", "end", "end"]);
  });
});

describe("usePageTracking", () => {
  it("records each change of path or query, with an exit only when the screen changes", () => {
    const tracker = fakeTracker();
    let navigate: NavigateFunction = () => undefined;
    function Probe() {
      usePageTracking(tracker);
      const go = useNavigate();
      useEffect(() => void (navigate = go), [go]);
      return null;
    }
    render(
      <MemoryRouter initialEntries={["/app"]}>
        <Probe />
      </MemoryRouter>,
    );
    act(() => void navigate("/app/tasks"));
    act(() => void navigate("/app/tasks?filter=open"));
    act(() => void navigate("/app/recordings/r1"));
    expect(tracker.log).toEqual([
      "screen_viewed home",
      "screen_exit home",
      "screen_viewed tasks",
      "screen_viewed tasks",
      "screen_exit tasks",
      "screen_viewed recording_detail",
    ]);
  });
});
