import type { MeetingDetectedPayload } from "../lib/meeting-types";
import type { MeetingDetector, MeetingReports } from "./meeting-detector";

declare global {
  interface Window {
    /** Desktop test builds: the stand-in detector's script. */
    __murvelMeetingDetector?: {
      detect(payload: MeetingDetectedPayload): void;
      end(): void;
      isRunning(): boolean;
    };
  }
}

/**
 * A detector for the desktop tests: it starts, and reports what the test tells it through
 * `window.__murvelMeetingDetector`. Only test builds contain it.
 */
export function scriptedMeetingDetector(): MeetingDetector {
  const listeners = new Set<MeetingReports>();
  let running = false;
  window.__murvelMeetingDetector = {
    detect: (payload) => {
      if (running) listeners.forEach((reports) => reports.detected(payload));
    },
    end: () => {
      if (running) listeners.forEach((reports) => reports.ended());
    },
    isRunning: () => running,
  };
  return {
    start: () => {
      running = true;
      return Promise.resolve();
    },
    stop: () => {
      running = false;
      return Promise.resolve();
    },
    checkNow: () => Promise.resolve(null),
    subscribe: (reports) => {
      listeners.add(reports);
      return Promise.resolve(() => listeners.delete(reports));
    },
  };
}
