import { parseJsonOrNull } from "./json-columns";

/** A calendar event as meeting detection matches it against running meetings. */
export interface CalendarEvent {
  id: string;
  summary: string | null;
  description: string | null;
  location: string | null;
  startTime: string;
  endTime: string;
  meetingLink: string | null;
  calendarId: string | null;
  eventId: string | null;
  provider: string | null;
  isCallEvent?: boolean;
  attendeeCount: number | null;
  metadata: Record<string, unknown> | null;
  classification: Record<string, unknown> | null;
  recording: Record<string, unknown> | null;
  createdAt: string | null;
  updatedAt: string | null;
}

/** A row of the `meetings` table. */
export interface MeetingRow {
  id: string;
  summary: string | null;
  description: string | null;
  location: string | null;
  start_time: string | null;
  end_time: string | null;
  meeting_link: string | null;
  calendar_id: string | null;
  event_id: string | null;
  provider: string | null;
  is_call_event: number | null;
  attendee_count: number | null;
  metadata_json: string | null;
  classification_json: string | null;
  recording_json: string | null;
  created_at: string | null;
  updated_at: string | null;
}

export function meetingFromRow(row: MeetingRow): CalendarEvent {
  const event: CalendarEvent = {
    id: row.id,
    summary: row.summary ?? null,
    description: row.description ?? null,
    location: row.location ?? null,
    startTime: row.start_time ?? "",
    endTime: row.end_time ?? "",
    meetingLink: row.meeting_link ?? null,
    calendarId: row.calendar_id ?? null,
    eventId: row.event_id ?? null,
    provider: row.provider ?? null,
    attendeeCount: row.attendee_count ?? null,
    metadata: parseJsonOrNull(row.metadata_json),
    classification: parseJsonOrNull(row.classification_json),
    recording: parseJsonOrNull(row.recording_json),
    createdAt: row.created_at ?? null,
    updatedAt: row.updated_at ?? null,
  };
  if (row.is_call_event !== null && row.is_call_event !== undefined) {
    event.isCallEvent = row.is_call_event === 1;
  }
  return event;
}
