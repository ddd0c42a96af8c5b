import { describe, expect, it } from "vitest";
import type { CalendarEvent } from "../../../shared/local-cache/calendar-event";
import { matchCalendarEvent } from "./calendar-match";

const NOW = Date.parse("2026-05-04T10:00:00Z");
const MIN = 60_000;
const meeting = {
  platform: "zoom",
  platformDisplayName: "Zoom",
  title: "",
  url: "https://zoom.us/j/42",
  source: "app",
};

function event(id: string, startMin: number, endMin: number, change: Partial<CalendarEvent>) {
  return {
    id,
    summary: id,
    description: null,
    location: null,
    startTime: new Date(NOW + startMin * MIN).toISOString(),
    endTime: new Date(NOW + endMin * MIN).toISOString(),
    meetingLink: null,
    calendarId: null,
    eventId: null,
    provider: null,
    attendeeCount: null,
    metadata: null,
    classification: null,
    recording: null,
    createdAt: null,
    updatedAt: null,
    ...change,
  } satisfies CalendarEvent;
}

const call = { isCallEvent: true };

describe("the calendar event of a detected meeting", () => {
  it.each<[string, CalendarEvent[], string | undefined]>([
    ["a call that started 20 min ago and ends in 10", [event("a", -20, 10, call)], "a"],
    ["a call starting in 20 min", [event("a", 20, 50, call)], undefined],
    ["a call starting in 14 min", [event("a", 14, 50, call)], "a"],
    ["a running event of no kind that matches", [event("a", -5, 30, {})], undefined],
    [
      "a running event on the reported platform",
      [event("a", -5, 30, { classification: { platform: "Zoom" } })],
      "a",
    ],
    [
      "a running event linked to the meeting",
      [event("a", -5, 30, { meetingLink: "HTTPS://zoom.us/j/42?pwd=x" })],
      "a",
    ],
    [
      "a call flagged by its classification",
      [event("a", -5, 30, { classification: { isCallEvent: true } })],
      "a",
    ],
    [
      "a running call before one starting in 2 min",
      [event("soon", 2, 30, call), event("now", -30, 5, call)],
      "now",
    ],
    [
      "of two upcoming calls, the nearer",
      [event("far", 10, 30, call), event("near", 3, 30, call)],
      "near",
    ],
  ])("%s", (_, events, expected) => {
    expect(matchCalendarEvent(events, meeting, NOW)?.id).toBe(expected);
  });
});
