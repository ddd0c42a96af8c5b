import { describe, expect, it } from "vitest";
import { meetingFromRow, type CalendarEvent, type MeetingRow } from "./calendar-event";

const emptyRow: MeetingRow = {
  id: "m1",
  summary: null,
  description: null,
  location: null,
  start_time: null,
  end_time: null,
  meeting_link: null,
  calendar_id: null,
  event_id: null,
  provider: null,
  is_call_event: null,
  attendee_count: null,
  metadata_json: null,
  classification_json: null,
  recording_json: null,
  created_at: null,
  updated_at: null,
};

const emptyEvent: CalendarEvent = {
  id: "m1",
  summary: null,
  description: null,
  location: null,
  startTime: "",
  endTime: "",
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
};

describe("meetingFromRow", () => {
  it.each<[string, Partial<MeetingRow>, Partial<CalendarEvent>]>([
    ["null columns", {}, {}],
    ["a call event", { is_call_event: 1 }, { isCallEvent: true }],
    ["not a call event", { is_call_event: 0 }, { isCallEvent: false }],
    [
      "filled columns",
      {
        summary: "Planning",
        start_time: "2024-05-01T10:00:00Z",
        end_time: "2024-05-01T11:00:00Z",
        meeting_link: "https://meet.example/abc",
        calendar_id: "cal",
        event_id: "ev",
        provider: "google",
        attendee_count: 4,
        metadata_json: '{"organizer":"a@example.com"}',
        classification_json: "{broken",
        recording_json: "",
        created_at: "c",
        updated_at: "u",
      },
      {
        summary: "Planning",
        startTime: "2024-05-01T10:00:00Z",
        endTime: "2024-05-01T11:00:00Z",
        meetingLink: "https://meet.example/abc",
        calendarId: "cal",
        eventId: "ev",
        provider: "google",
        attendeeCount: 4,
        metadata: { organizer: "a@example.com" },
        createdAt: "c",
        updatedAt: "u",
      },
    ],
  ])("%s", (_, columns, fields) => {
    expect(meetingFromRow({ ...emptyRow, ...columns })).toStrictEqual({ ...emptyEvent, ...fields });
  });
});
