// Dates, durations and clocks as the user reads them: English (United States) rules in the
// computer's own time zone, whatever the user's locale, so every view shows the same texts.

import {
  formatIsoDate,
  parseServerDate,
  type ServerTimestamp,
} from "../../../shared/lib/server-date";

export { formatIsoDate, parseServerDate, type ServerTimestamp };

export interface DayHeader {
  dayName: string;
  restOfDate: string;
}

function readable(value: ServerTimestamp): Date | null {
  const date = parseServerDate(value);
  return date && !Number.isNaN(date.getTime()) ? date : null;
}

const monthShort = (date: Date) => date.toLocaleString("en-US", { month: "short" });
const weekdayLong = (date: Date) => date.toLocaleString("en-US", { weekday: "long" });
const pad2 = (n: number) => String(n).padStart(2, "0");

function clock12h(date: Date): { time: string; marker: "AM" | "PM" } {
  const hours = date.getHours();
  return {
    time: `${hours % 12 || 12}:${pad2(date.getMinutes())}`,
    marker: hours < 12 ? "AM" : "PM",
  };
}

export function formatDateShort(value: ServerTimestamp): string {
  const date = readable(value);
  return date ? `${monthShort(date)} ${date.getDate()}, ${date.getFullYear()}` : "";
}

export function formatDateTimeShort(value: ServerTimestamp, now: Date = new Date()): string {
  const date = readable(value);
  if (!date) return "";
  const year = date.getFullYear() === now.getFullYear() ? "" : `, ${date.getFullYear()}`;
  const { time, marker } = clock12h(date);
  return `${monthShort(date)} ${date.getDate()}${year} at ${time} ${marker}`;
}

export function formatTime12h(value: ServerTimestamp): string {
  const date = readable(value);
  if (!date) return "";
  const { time, marker } = clock12h(date);
  return `${time} ${marker.toLowerCase()}`;
}

export function formatDurationWords(seconds: number | null | undefined): string {
  if (seconds === null || seconds === undefined || !(seconds > 0)) return "";
  const hours = Math.floor(seconds / 3600);
  const minutes = Math.floor((seconds % 3600) / 60);
  if (hours > 0) return minutes > 0 ? `${hours} hr ${minutes} min` : `${hours} hr`;
  if (minutes > 0) return `${minutes} min`;
  return `${Math.floor(seconds % 60)} secs`;
}

export function formatClockMmSs(seconds: number | null | undefined): string | null {
  if (seconds === null || seconds === undefined || Number.isNaN(seconds)) return null;
  const total = Math.max(0, Math.round(seconds));
  return `${Math.floor(total / 60)}:${pad2(total % 60)}`;
}

export function formatElapsedMmSs(milliseconds: number): string {
  const total = Math.max(0, Math.floor(milliseconds / 1000));
  return `${pad2(Math.floor(total / 60))}:${pad2(total % 60)}`;
}

export function formatDayHeader(value: ServerTimestamp, now: Date = new Date()): DayHeader {
  const date = readable(value);
  if (!date) return { dayName: "", restOfDate: "" };
  const today = date.toDateString() === now.toDateString();
  return {
    dayName: today ? "TODAY" : weekdayLong(date).toUpperCase(),
    restOfDate: `${monthShort(date)} ${date.getDate()}`.toUpperCase(),
  };
}
