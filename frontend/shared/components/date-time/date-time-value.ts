// The picker's value: a local date and time as "YYYY-MM-DDTHH:MM", or "" for none.

export interface LocalDateTime {
  year: number;
  /** 0-11 */
  month: number;
  day: number;
  hour: number;
  minute: number;
}

const MONTHS = [
  "January",
  "February",
  "March",
  "April",
  "May",
  "June",
  "July",
  "August",
  "September",
  "October",
  "November",
  "December",
];

export const monthName = (month: number) => MONTHS[month] as string;
const shortMonth = (month: number) => monthName(month).slice(0, 3);
const two = (n: number) => String(n).padStart(2, "0");

/** Reads a value; a date without its time part is at 00:00. Anything unreadable is none. */
export function parseDateTime(value: string): LocalDateTime | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2}))?/.exec(value.trim());
  if (!match) return null;
  const [year, month, day, hour, minute] = match.slice(1).map((part) => Number(part ?? 0));
  const parsed = {
    year: year as number,
    month: (month as number) - 1,
    day: day as number,
    hour: hour as number,
    minute: minute as number,
  };
  const check = new Date(parsed.year, parsed.month, parsed.day);
  const valid =
    check.getMonth() === parsed.month && parsed.day >= 1 && parsed.hour < 24 && parsed.minute < 60;
  return valid ? parsed : null;
}

export function formatDateTimeValue({ year, month, day, hour, minute }: LocalDateTime): string {
  return `${year}-${two(month + 1)}-${two(day)}T${two(hour)}:${two(minute)}`;
}

export function to12Hour(hour: number): { hour: number; period: "AM" | "PM" } {
  return { hour: hour % 12 === 0 ? 12 : hour % 12, period: hour < 12 ? "AM" : "PM" };
}

export function to24Hour(hour: number, period: "AM" | "PM"): number {
  const base = hour % 12;
  return period === "PM" ? base + 12 : base;
}

/** "Mar 5 at 9:07 AM", with ", 2025" after the day when the year is not `currentYear`. */
export function triggerLabel(value: LocalDateTime, currentYear: number): string {
  const { hour, period } = to12Hour(value.hour);
  const year = value.year === currentYear ? "" : `, ${value.year}`;
  return `${shortMonth(value.month)} ${value.day}${year} at ${hour}:${two(value.minute)} ${period}`;
}

export interface DayCell {
  year: number;
  month: number;
  day: number;
  inMonth: boolean;
}

/** The month's grid from Sunday: 35 cells, or 42 when the month needs a sixth week. */
export function monthCells(year: number, month: number): DayCell[] {
  const lead = new Date(year, month, 1).getDay();
  const days = new Date(year, month + 1, 0).getDate();
  const count = lead + days > 35 ? 42 : 35;
  return Array.from({ length: count }, (_, i) => {
    const date = new Date(year, month, 1 - lead + i);
    return {
      year: date.getFullYear(),
      month: date.getMonth(),
      day: date.getDate(),
      inMonth: date.getMonth() === month,
    };
  });
}

export function stepMonth(year: number, month: number, by: 1 | -1) {
  const next = month + by;
  if (next < 0) return { year: year - 1, month: 11 };
  if (next > 11) return { year: year + 1, month: 0 };
  return { year, month: next };
}

export const POPOVER_WIDTH = 340;
export const POPOVER_GAP = 8;
export const POPOVER_HEIGHT_GUESS = 420;

/** Where the popover goes beside a trigger in a window of the given size. */
export function popoverPosition(
  trigger: { top: number; bottom: number; left: number },
  popoverHeight: number,
  window: { width: number; height: number },
): { top: number; left: number; above: boolean } {
  const spaceAbove = trigger.top;
  const spaceBelow = window.height - trigger.bottom;
  const above = spaceAbove > popoverHeight || spaceAbove > spaceBelow;
  const wanted = above ? trigger.top - POPOVER_GAP - popoverHeight : trigger.bottom + POPOVER_GAP;
  const top = Math.max(POPOVER_GAP, Math.min(wanted, window.height - popoverHeight - POPOVER_GAP));
  const left = Math.max(
    POPOVER_GAP,
    Math.min(trigger.left, window.width - POPOVER_WIDTH - POPOVER_GAP),
  );
  return { top, left, above };
}
