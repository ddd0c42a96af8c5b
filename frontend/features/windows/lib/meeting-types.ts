import type { CalendarEvent } from "../../../shared/local-cache/calendar-event";

/** A meeting report as the native side sends it. */
export interface MeetingDetectedPayload {
  platform: string;
  platform_display_name: string;
  title: string;
  url: string;
  source: string;
}

export interface DetectedMeeting {
  platform: string;
  platformDisplayName: string;
  title: string;
  url: string;
  source: string;
}

export interface CurrentMeeting {
  detected: DetectedMeeting;
  calendarEvent?: CalendarEvent;
}

/** The prompt the main window is showing in the prompt window. */
export interface DetectionPrompt {
  kind: "meeting" | "audio";
  declineKey: string;
  muteKey: string;
  appName: string;
  bundleId: string;
}

export const AUTO_RECORD_MEETING_EVENT = "auto-record-meeting";
