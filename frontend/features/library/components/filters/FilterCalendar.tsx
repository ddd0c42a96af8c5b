import { ChevronLeft, ChevronRight } from "lucide-react";
import { useState } from "react";
import { classNames } from "../../../../shared/lib/class-names";
import { WEEKDAY_LABELS, calendarCells, isoDay, shiftMonth } from "../../lib/filter-calendar";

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

export interface FilterCalendarProps {
  selectedDay: string | null;
  onSelect(day: string): void;
  /** The calendar opens on this day's month; today's by default. */
  today?: Date;
}

/** A month of days, Sunday first; the neighbouring months' days choose their own dates. */
export function FilterCalendar({ selectedDay, onSelect, today = new Date() }: FilterCalendarProps) {
  const [shown, setShown] = useState({ year: today.getFullYear(), month: today.getMonth() });
  const todayKey = isoDay(today);
  const go = (delta: number) => setShown(shiftMonth(shown.year, shown.month, delta));
  return (
    <div className="w-64 p-2" data-testid="filter-calendar">
      <div className="mb-2 flex items-center justify-between">
        <button
          type="button"
          aria-label="Previous month"
          className="rounded p-1 hover:bg-neutral-100"
          onClick={() => go(-1)}
        >
          <ChevronLeft className="size-4" aria-hidden />
        </button>
        <span className="text-sm font-medium text-neutral-900">
          {MONTHS[shown.month]} {shown.year}
        </span>
        <button
          type="button"
          aria-label="Next month"
          className="rounded p-1 hover:bg-neutral-100"
          onClick={() => go(1)}
        >
          <ChevronRight className="size-4" aria-hidden />
        </button>
      </div>
      <div className="grid grid-cols-7 gap-0.5 text-center text-xs">
        {WEEKDAY_LABELS.map((label) => (
          <span key={label} className="py-1 text-neutral-400">
            {label}
          </span>
        ))}
        {calendarCells(shown.year, shown.month).map((cell) => {
          const selected = cell.date === selectedDay;
          const isToday = !cell.outside && cell.date === todayKey;
          return (
            <button
              key={cell.date}
              type="button"
              data-date={cell.date}
              aria-pressed={selected}
              aria-current={isToday ? "date" : undefined}
              className={classNames("rounded py-1", {
                "text-neutral-300": cell.outside && !selected,
                "text-neutral-800 hover:bg-neutral-100": !cell.outside && !selected,
                "font-semibold ring-1 ring-neutral-400": isToday && !selected,
                "bg-neutral-900 text-white": selected,
              })}
              onClick={() => onSelect(cell.date)}
            >
              {cell.day}
            </button>
          );
        })}
      </div>
    </div>
  );
}
