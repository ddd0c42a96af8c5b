import { useEffect } from "react";
import type { Analytics } from "../lib/analytics";
import { ANALYTICS_EVENTS } from "../lib/events";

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
