import { useEffect } from "react";
import type { Analytics } from "../../../shared/analytics/analytics";
import { ANALYTICS_EVENTS } from "../../../shared/analytics/events";

type SessionTracker = Pick<Analytics, "startSession" | "endSession" | "track">;

/** One application session per mount: resumed when the page shows again, ended when it goes. */
export function useAnalyticsSession(tracker: SessionTracker): void {
  useEffect(() => {
    tracker.startSession();
    const onVisibilityChange = () => {
      if (document.visibilityState === "visible") tracker.track(ANALYTICS_EVENTS.SESSION_RESUME);
    };
    const onPageHide = () => tracker.endSession();
    document.addEventListener("visibilitychange", onVisibilityChange);
    window.addEventListener("pagehide", onPageHide);
    return () => {
      document.removeEventListener("visibilitychange", onVisibilityChange);
      window.removeEventListener("pagehide", onPageHide);
      tracker.endSession();
    };
  }, [tracker]);
}
