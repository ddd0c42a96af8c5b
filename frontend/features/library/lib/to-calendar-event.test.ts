import { describe, expect, it } from "vitest";
import { toCalendarEvent } from "./to-calendar-event";

describe("toCalendarEvent", () => {
  it.each([
    {
      name: "snake-case times and link",
      raw: {
        id: "e1",
        start_time: "2025-01-01T10:00:00Z",
        end_time: "2025-01-01T11:00:00Z",
        meeting_link: "https://meet/x",
      },
      expected: {
        id: "e1",
        startTime: "2025-01-01T10:00:00Z",
        endTime: "2025-01-01T11:00:00Z",
        meetingLink: "https://meet/x",
      },
    },
    {
      name: "camel case wins over snake case",
      raw: { id: "e2", startTime: "A", start_time: "B", title: "T", summary: 5 },
      expected: { startTime: "A", endTime: "", summary: "T" },
    },
    {
      name: "no id: calendar and start time",
      raw: { calendarId: "c1", startTime: "T" },
      expected: { id: "c1-T" },
    },
    {
      name: "no id, no calendar: end time",
      raw: { endTime: "E" },
      expected: { id: "event-E" },
    },
    {
      name: "eventId stands in for id and is turned into text",
      raw: { eventId: 42 },
      expected: { id: "42", eventId: 42 },
    },
    {
      name: "a classification with a text confidence is dropped; isCallEvent falls back to false",
      raw: { id: "e", classification: { isCallEvent: true, confidence: "0.9", meetingLink: "m" } },
      expected: { classification: null, isCallEvent: false, meetingLink: null },
    },
    {
      name: "a valid classification gives link and call flag, keeping only typed fields",
      raw: {
        id: "e",
        classification: {
          isCallEvent: true,
          confidence: 0.9,
          meetingLink: "m",
          platform: 3,
          indicators: "x",
        },
      },
      expected: {
        classification: { isCallEvent: true, confidence: 0.9, meetingLink: "m" },
        isCallEvent: true,
        meetingLink: "m",
      },
    },
    {
      name: "a linked recording with a text duration",
      raw: { id: "e", recording: { recordingId: "r1", duration: "42", createdAt: 7 } },
      expected: { recording: { id: "r1", title: "Meeting recording", duration: 42 } },
    },
    {
      name: "a linked recording with an unreadable duration has none",
      raw: { id: "e", recording: { id: "r1", title: "Call", duration: "abc" } },
      expected: { recording: { id: "r1", title: "Call" } },
    },
    {
      name: "a recording without a text id is dropped; odd fields become null",
      raw: { id: "e", recording: { id: 5 }, attendeeCount: "3", metadata: [1] },
      expected: { recording: null, attendeeCount: null, metadata: null },
    },
  ])("$name", ({ raw, expected }) => {
    expect(toCalendarEvent(raw)).toMatchObject(expected);
  });

  it("names an event without id or times by its content: the same event read twice keeps one id", () => {
    const first = toCalendarEvent({ calendarId: "c1", summary: "Lunch", location: "Cafe" });
    const again = toCalendarEvent({ location: "Cafe", summary: "Lunch", calendarId: "c1" });
    const other = toCalendarEvent({ calendarId: "c1", summary: "Dinner", location: "Cafe" });
    expect(first.id).toMatch(/^c1-[0-9a-z]+$/);
    expect(again.id).toBe(first.id);
    expect(other.id).not.toBe(first.id);
  });
});
