import { CalendarDays, ChevronLeft, ChevronRight, X } from "lucide-react";
import { useCallback, useLayoutEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import {
  formatDateTimeValue,
  monthCells,
  monthName,
  parseDateTime,
  POPOVER_HEIGHT_GUESS,
  POPOVER_WIDTH,
  popoverPosition,
  stepMonth,
  to12Hour,
  to24Hour,
  triggerLabel,
  type DayCell,
} from "./date-time-value";

export interface DateTimePickerProps {
  value: string;
  onChange: (value: string) => void;
  placeholder?: string;
}

const WEEKDAYS = ["Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"];
const HOURS = Array.from({ length: 12 }, (_, i) => i + 1);
const MINUTES = Array.from({ length: 60 }, (_, i) => i);

function sameDay(a: { year: number; month: number; day: number } | null, b: DayCell) {
  return a !== null && a.year === b.year && a.month === b.month && a.day === b.day;
}

/** A date and a time of day, picked from a month view and a 12-hour clock. */
export function DateTimePicker({
  value,
  onChange,
  placeholder = "Pick date & time",
}: DateTimePickerProps) {
  const parsed = parseDateTime(value);
  const [open, setOpen] = useState(false);
  const now = new Date();
  const [view, setView] = useState(() => ({
    year: parsed?.year ?? now.getFullYear(),
    month: parsed?.month ?? now.getMonth(),
  }));
  const [time, setTime] = useState(() => ({
    hour: parsed?.hour ?? now.getHours(),
    minute: parsed?.minute ?? 0,
  }));
  const trigger = useRef<HTMLDivElement | null>(null);
  const popover = useRef<HTMLDivElement | null>(null);
  const [position, setPosition] = useState<{ top: number; left: number; above: boolean } | null>(
    null,
  );

  const place = useCallback(() => {
    const box = trigger.current?.getBoundingClientRect();
    if (!box) return;
    const height = popover.current?.offsetHeight || POPOVER_HEIGHT_GUESS;
    setPosition(
      popoverPosition(box, height, { width: window.innerWidth, height: window.innerHeight }),
    );
  }, []);

  useLayoutEffect(() => {
    if (!open) return;
    place();
    // Once drawn, the measured height replaces the guess.
    const frame = requestAnimationFrame(place);
    window.addEventListener("resize", place);
    window.addEventListener("scroll", place, true);
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node;
      if (!trigger.current?.contains(target) && !popover.current?.contains(target)) {
        setOpen(false);
        setPosition(null);
      }
    };
    document.addEventListener("mousedown", onPress);
    return () => {
      cancelAnimationFrame(frame);
      window.removeEventListener("resize", place);
      window.removeEventListener("scroll", place, true);
      document.removeEventListener("mousedown", onPress);
    };
  }, [open, place]);

  const toggle = () => {
    if (!open) {
      // Each opening starts on the value's month and time.
      const current = parseDateTime(value);
      const today = new Date();
      setView({
        year: current?.year ?? today.getFullYear(),
        month: current?.month ?? today.getMonth(),
      });
      setTime({ hour: current?.hour ?? today.getHours(), minute: current?.minute ?? 0 });
    }
    if (open) setPosition(null);
    setOpen(!open);
  };

  const close = () => {
    setOpen(false);
    setPosition(null);
  };
  const clear = () => {
    onChange("");
    close();
  };
  const pickDay = (cell: { year: number; month: number; day: number }) =>
    onChange(formatDateTimeValue({ ...cell, ...time }));
  const changeTime = (next: { hour: number; minute: number }) => {
    setTime(next);
    if (parsed) onChange(formatDateTimeValue({ ...parsed, ...next }));
  };
  const twelve = to12Hour(time.hour);

  return (
    <div ref={trigger} className="relative inline-flex">
      <button
        type="button"
        onClick={toggle}
        aria-haspopup="dialog"
        aria-expanded={open}
        className="inline-flex items-center gap-2 rounded-lg border border-neutral-200 px-3 py-1.5 text-sm text-neutral-800"
      >
        <CalendarDays size={14} aria-hidden />
        {parsed ? (
          triggerLabel(parsed, now.getFullYear())
        ) : (
          <span className="text-neutral-400">{placeholder}</span>
        )}
      </button>
      {parsed && (
        <span
          role="button"
          tabIndex={0}
          aria-label="Clear date"
          onClick={clear}
          onKeyDown={(event) => {
            if (event.key === "Enter" || event.key === " ") {
              event.preventDefault();
              clear();
            }
          }}
          className="ml-1 self-center rounded p-0.5 text-neutral-400 hover:text-neutral-700"
        >
          <X size={12} aria-hidden />
        </span>
      )}
      {open &&
        createPortal(
          <div
            ref={popover}
            role="dialog"
            aria-label="Pick date and time"
            data-placement={position?.above ? "above" : "below"}
            style={{
              position: "fixed",
              width: POPOVER_WIDTH,
              top: position?.top ?? 0,
              left: position?.left ?? 0,
              visibility: position ? "visible" : "hidden",
            }}
            className="z-[100] rounded-xl border border-neutral-200 bg-white p-3 text-sm shadow-xl"
          >
            <div className="mb-2 flex items-center justify-between">
              <button
                type="button"
                aria-label="Previous month"
                onClick={() => setView(stepMonth(view.year, view.month, -1))}
                className="rounded p-1 hover:bg-neutral-100"
              >
                <ChevronLeft size={14} aria-hidden />
              </button>
              <span className="font-medium">{`${monthName(view.month)} ${view.year}`}</span>
              <button
                type="button"
                aria-label="Next month"
                onClick={() => setView(stepMonth(view.year, view.month, 1))}
                className="rounded p-1 hover:bg-neutral-100"
              >
                <ChevronRight size={14} aria-hidden />
              </button>
            </div>
            <div className="grid grid-cols-7 gap-1 text-center text-xs text-neutral-500">
              {WEEKDAYS.map((day) => (
                <span key={day}>{day}</span>
              ))}
            </div>
            <div className="mt-1 grid grid-cols-7 gap-1" data-testid="day-grid">
              {monthCells(view.year, view.month).map((cell) => {
                const today = sameDay(
                  { year: now.getFullYear(), month: now.getMonth(), day: now.getDate() },
                  cell,
                );
                const selected = sameDay(parsed, cell);
                return (
                  <button
                    key={`${cell.year}-${cell.month}-${cell.day}`}
                    type="button"
                    disabled={!cell.inMonth}
                    aria-pressed={selected}
                    onClick={() => pickDay(cell)}
                    className={`h-8 rounded-md text-xs ${selected ? "bg-neutral-900 text-white" : "hover:bg-neutral-100"} ${cell.inMonth ? "" : "text-neutral-300"} ${today ? "font-bold" : ""}`}
                  >
                    {cell.day}
                  </button>
                );
              })}
            </div>
            <div className="mt-3 flex items-center gap-2 border-t border-neutral-100 pt-3">
              <span className="text-xs text-neutral-500">Time</span>
              <select
                aria-label="Hour"
                value={twelve.hour}
                onChange={(event) =>
                  changeTime({ ...time, hour: to24Hour(Number(event.target.value), twelve.period) })
                }
                className="rounded border border-neutral-200 px-1 py-0.5"
              >
                {HOURS.map((h) => (
                  <option key={h} value={h}>
                    {h}
                  </option>
                ))}
              </select>
              <select
                aria-label="Minute"
                value={time.minute}
                onChange={(event) => changeTime({ ...time, minute: Number(event.target.value) })}
                className="rounded border border-neutral-200 px-1 py-0.5"
              >
                {MINUTES.map((m) => (
                  <option key={m} value={m}>
                    {String(m).padStart(2, "0")}
                  </option>
                ))}
              </select>
              <div
                className="flex rounded-md border border-neutral-200 text-xs"
                role="group"
                aria-label="AM or PM"
              >
                {(["AM", "PM"] as const).map((period) => (
                  <button
                    key={period}
                    type="button"
                    aria-pressed={twelve.period === period}
                    onClick={() => changeTime({ ...time, hour: to24Hour(twelve.hour, period) })}
                    className={`px-2 py-0.5 ${twelve.period === period ? "bg-neutral-900 text-white" : ""}`}
                  >
                    {period}
                  </button>
                ))}
              </div>
            </div>
            <div className="mt-3 flex justify-between">
              <button type="button" onClick={clear} className="text-xs text-neutral-600">
                Clear
              </button>
              <div className="flex gap-2">
                <button
                  type="button"
                  onClick={() => {
                    const today = new Date();
                    setView({ year: today.getFullYear(), month: today.getMonth() });
                    pickDay({
                      year: today.getFullYear(),
                      month: today.getMonth(),
                      day: today.getDate(),
                    });
                  }}
                  className="rounded border border-neutral-200 px-2 py-0.5 text-xs"
                >
                  Today
                </button>
                <button
                  type="button"
                  onClick={close}
                  className="rounded bg-neutral-900 px-2 py-0.5 text-xs text-white"
                >
                  Done
                </button>
              </div>
            </div>
          </div>,
          document.body,
        )}
    </div>
  );
}
