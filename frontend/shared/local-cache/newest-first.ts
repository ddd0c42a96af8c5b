import type { CalendarEvent } from "./calendar-event";
import type { Recording } from "../types/recording";

// The browser-mode store has no SQL ORDER BY: it sorts by parsed time, and a missing or
// unparsable time counts as the epoch. The sort is stable, so ties keep the store's key order.

function timeOf(text: string | undefined): number {
  const time = text ? new Date(text).getTime() : 0;
  return Number.isNaN(time) ? 0 : time;
}

export function newestRecordingsFirst(recordings: Recording[]): Recording[] {
  return [...recordings].sort(
    (a, b) => timeOf(b.recordingAt || b.createdAt) - timeOf(a.recordingAt || a.createdAt),
  );
}

export function newestMeetingsFirst(events: CalendarEvent[]): CalendarEvent[] {
  return [...events].sort((a, b) => timeOf(b.startTime) - timeOf(a.startTime));
}
