import { invoke, listen } from "@shell";
import type { MeetingDetectedPayload } from "../lib/meeting-types";

export interface MeetingReports {
  detected(payload: MeetingDetectedPayload): void;
  ended(): void;
}

/** Where meeting reports come from. Start and stop reject with the detector's own text. */
export interface MeetingDetector {
  start(): Promise<void>;
  stop(): Promise<void>;
  checkNow(): Promise<MeetingDetectedPayload | null>;
  /** Resolves once listening, to the function that stops it. */
  subscribe(reports: MeetingReports): Promise<() => void>;
}

/** The native side's detection: its commands and its "meeting-detected" / "meeting-ended". */
export const nativeMeetingDetector: MeetingDetector = {
  start: () => invoke("start_meeting_detection"),
  stop: () => invoke("stop_meeting_detection"),
  checkNow: () => invoke<MeetingDetectedPayload | null>("check_meeting_now"),
  async subscribe(reports) {
    const detected = await listen<MeetingDetectedPayload>("meeting-detected", ({ payload }) =>
      reports.detected(payload),
    );
    try {
      const ended = await listen("meeting-ended", () => reports.ended());
      return () => {
        detected();
        ended();
      };
    } catch (error) {
      detected();
      throw error;
    }
  },
};
