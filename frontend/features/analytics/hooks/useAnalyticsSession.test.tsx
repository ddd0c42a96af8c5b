import { renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { fakeTracker } from "../../../testing/fake-tracker";
import { useAnalyticsSession } from "./useAnalyticsSession";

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
