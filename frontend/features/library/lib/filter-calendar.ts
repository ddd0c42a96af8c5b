export interface CalendarCell {
  /** "YYYY-MM-DD". */
  date: string;
  day: number;
  /** A day of the month before or after the one shown. */
  outside: boolean;
}

export const WEEKDAY_LABELS = ["Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"] as const;

const pad2 = (n: number) => String(n).padStart(2, "0");
export const isoDay = (date: Date) =>
  `${date.getFullYear()}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;

/**
 * The weeks of one month (0-based `month`), Sunday first: the previous month's days that fill
 * the first week, the month, then the next month's days up to the last Saturday.
 */
export function calendarCells(year: number, month: number): CalendarCell[] {
  const first = new Date(year, month, 1);
  const daysInMonth = new Date(year, month + 1, 0).getDate();
  const lead = first.getDay();
  const total = Math.ceil((lead + daysInMonth) / 7) * 7;
  return Array.from({ length: total }, (_, index) => {
    // Noon keeps a daylight-saving change from moving the date.
    const date = new Date(year, month, index - lead + 1, 12);
    return {
      date: isoDay(date),
      day: date.getDate(),
      outside: date.getMonth() !== first.getMonth(),
    };
  });
}

/** The month `delta` months from the given one, across year ends. */
export function shiftMonth(year: number, month: number, delta: number) {
  const date = new Date(year, month + delta, 1);
  return { year: date.getFullYear(), month: date.getMonth() };
}
