import type { CalendarEvent } from "../../../shared/local-cache/calendar-event";
import type { DetectedMeeting } from "./meeting-types";

const NEAR_MS = 15 * 60 * 1000;

function classification(event: CalendarEvent): { platform?: unknown; isCallEvent?: unknown } {
  return event.classification ?? {};
}

function matches(event: CalendarEvent, meeting: DetectedMeeting): boolean {
  const platform = classification(event).platform;
  if (typeof platform === "string" && platform.toLowerCase() === meeting.platform) return true;
  if (event.meetingLink && meeting.url) {
    const link = event.meetingLink.toLowerCase();
    const url = meeting.url.toLowerCase();
    if (link.includes(url) || url.includes(link)) return true;
  }
  return classification(event).isCallEvent === true || event.isCallEvent === true;
}

/**
 * The cached calendar event a detected meeting most likely is: one near now (running, or
 * starting within 15 minutes either way) that matches its platform, its link, or is a call;
 * running events first, then the one starting closest to now.
 */
export function matchCalendarEvent(
  events: readonly CalendarEvent[],
  meeting: DetectedMeeting,
  now: number,
): CalendarEvent | undefined {
  const candidates = events.flatMap((event) => {
    const start = Date.parse(event.startTime);
    const end = Date.parse(event.endTime);
    if (Number.isNaN(start)) return [];
    const running = start <= now && now <= end;
    if (!running && Math.abs(start - now) > NEAR_MS) return [];
    return matches(event, meeting) ? [{ event, running, distance: Math.abs(start - now) }] : [];
  });
  candidates.sort((a, b) => Number(b.running) - Number(a.running) || a.distance - b.distance);
  return candidates[0]?.event;
}
