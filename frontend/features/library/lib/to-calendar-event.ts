import type { CalendarEvent } from "../../../shared/local-cache/calendar-event";

export type CalendarClassification = {
  isCallEvent: boolean;
  confidence: number;
  indicators?: unknown[];
  meetingLink?: string;
  platform?: string;
};

export type CalendarEventRecording = {
  id: string;
  title: string;
  duration?: number;
  createdAt?: string;
  recordingAt?: string;
  description?: string;
  gradientData?: unknown;
};

type Raw = Record<string, unknown>;

const text = (value: unknown): string | undefined =>
  typeof value === "string" ? value : undefined;
const isObject = (value: unknown): value is Raw =>
  value !== null && typeof value === "object" && !Array.isArray(value);

/** JSON with every object's keys in order: one event reads as one text however it was built. */
export function canonicalJson(value: unknown): string {
  if (Array.isArray(value)) return `[${value.map(canonicalJson).join(",")}]`;
  if (isObject(value)) {
    const keys = Object.keys(value)
      .filter((key) => value[key] !== undefined)
      .sort();
    return `{${keys.map((key) => `${JSON.stringify(key)}:${canonicalJson(value[key])}`).join(",")}}`;
  }
  return JSON.stringify(value) ?? "null";
}

/** A 53-bit string hash (cyrb53), in base 36. */
export function hashText(input: string): string {
  let h1 = 0xdeadbeef;
  let h2 = 0x41c6ce57;
  for (let i = 0; i < input.length; i++) {
    const ch = input.charCodeAt(i);
    h1 = Math.imul(h1 ^ ch, 2654435761);
    h2 = Math.imul(h2 ^ ch, 1597334677);
  }
  h1 = Math.imul(h1 ^ (h1 >>> 16), 2246822507) ^ Math.imul(h2 ^ (h2 >>> 13), 3266489909);
  h2 = Math.imul(h2 ^ (h2 >>> 16), 2246822507) ^ Math.imul(h1 ^ (h1 >>> 13), 3266489909);
  return (4294967296 * (2097151 & h2) + (h1 >>> 0)).toString(36);
}

function classificationOf(value: unknown): CalendarClassification | null {
  if (!isObject(value) || typeof value.isCallEvent !== "boolean") return null;
  if (typeof value.confidence !== "number") return null;
  const classification: CalendarClassification = {
    isCallEvent: value.isCallEvent,
    confidence: value.confidence,
  };
  if (Array.isArray(value.indicators)) classification.indicators = value.indicators;
  if (text(value.meetingLink) !== undefined) classification.meetingLink = text(value.meetingLink);
  if (text(value.platform) !== undefined) classification.platform = text(value.platform);
  return classification;
}

function recordingOf(value: unknown): CalendarEventRecording | null {
  if (!isObject(value)) return null;
  const id = text(value.id) ?? text(value.recordingId);
  if (id === undefined) return null;
  const recording: CalendarEventRecording = { id, title: text(value.title) ?? "Meeting recording" };
  const duration =
    typeof value.duration === "number"
      ? value.duration
      : typeof value.duration === "string" && value.duration.trim() !== ""
        ? Number(value.duration)
        : NaN;
  if (Number.isFinite(duration)) recording.duration = duration;
  for (const key of ["createdAt", "recordingAt", "description"] as const) {
    const field = text(value[key]);
    if (field !== undefined) recording[key] = field;
  }
  if ("gradientData" in value) recording.gradientData = value.gradientData;
  return recording;
}

/**
 * Reads a backend event, which may name its fields in camel or snake case. An event without
 * an id is named by its calendar and time; one without either time by a hash of its own
 * content, so reading it twice gives one id (never the clock's time).
 */
export function toCalendarEvent(raw: Raw): CalendarEvent {
  const startTime = text(raw.startTime) ?? text(raw.start_time) ?? "";
  const endTime = text(raw.endTime) ?? text(raw.end_time) ?? "";
  const classification = classificationOf(raw.classification);
  const givenId = raw.id ?? raw.eventId;
  const id =
    givenId !== undefined && givenId !== null && givenId !== ""
      ? String(givenId)
      : `${text(raw.calendarId) || (raw.calendarId ? String(raw.calendarId) : "event")}-${
          startTime || endTime || hashText(canonicalJson(raw))
        }`;
  return {
    id,
    summary: text(raw.summary) ?? text(raw.title) ?? null,
    description: text(raw.description) ?? null,
    location: text(raw.location) ?? null,
    startTime,
    endTime,
    meetingLink:
      text(raw.meetingLink) ?? text(raw.meeting_link) ?? classification?.meetingLink ?? null,
    calendarId: (raw.calendarId as string | undefined) ?? null,
    eventId: (raw.eventId as string | undefined) ?? null,
    provider: (raw.provider as string | undefined) ?? null,
    createdAt: (raw.createdAt as string | undefined) ?? null,
    updatedAt: (raw.updatedAt as string | undefined) ?? null,
    isCallEvent:
      typeof raw.isCallEvent === "boolean"
        ? raw.isCallEvent
        : (classification?.isCallEvent ?? false),
    attendeeCount: typeof raw.attendeeCount === "number" ? raw.attendeeCount : null,
    metadata: isObject(raw.metadata) ? raw.metadata : null,
    classification,
    recording: recordingOf(raw.recording),
  };
}
