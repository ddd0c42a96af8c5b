import { CalendarDays } from "lucide-react";
import type { CalendarEvent } from "../../../shared/local-cache/calendar-event";
import type { useCalendarEventLink } from "../../library";
import { formatDateTimeShort } from "../../summaries";

type Raw = Record<string, unknown>;
const isObject = (value: unknown): value is Raw =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const text = (value: unknown) => (typeof value === "string" && value !== "" ? value : undefined);

export interface RecordingDateLineProps {
  recording: Raw | undefined;
  calendarEvent: unknown;
  /** The page's one link state, shared with the event chooser so both see a change running. */
  link: Pick<ReturnType<typeof useCalendarEventLink>, "updateCalendarEventLink" | "isUpdating">;
  /**
   * Opens the chooser of events around the recording's time. Without it the line offers no
   * "Change" or "Link Calendar Event": a button that opened nothing would mislead.
   */
  onChooseEvent?: () => void;
}

const BUTTON =
  "rounded-full px-2 py-0.5 text-xs text-neutral-600 hover:bg-neutral-100 disabled:opacity-50";

/** The recording's date and the calendar event it belongs to, with the ways to change that. */
export function RecordingDateLine({
  recording,
  calendarEvent,
  link,
  onChooseEvent,
}: RecordingDateLineProps) {
  const recordedAt = text(recording?.recordingAt);
  const time = recordedAt ?? text(recording?.createdAt);
  const event = isObject(calendarEvent) ? calendarEvent : undefined;
  const linked = text(recording?.calendarEventId) ?? text(event?.id);
  const start = text(event?.startTime) ?? text(event?.start_time);

  const unlink = () =>
    // The link operation reports its own failure and puts the chip back.
    void link.updateCalendarEventLink(null).catch(() => undefined);

  return (
    <div
      className="mt-2 mb-6 flex flex-wrap items-center gap-2 text-xs text-neutral-500"
      data-testid="recording-date-line"
    >
      {recordedAt && <span>{formatDateTimeShort(recordedAt)}</span>}
      {linked ? (
        <span
          className="inline-flex items-center gap-1 rounded-full border border-neutral-200 bg-white py-0.5 pr-1 pl-2 text-neutral-700"
          data-testid="calendar-chip"
        >
          <CalendarDays className="size-3" aria-hidden />
          <span className="font-medium">
            {text((event as Partial<CalendarEvent> | undefined)?.summary) ??
              "Linked calendar event"}
          </span>
          {start && <span className="text-neutral-500">{formatDateTimeShort(start)}</span>}
          {onChooseEvent && (
            <button
              type="button"
              className={BUTTON}
              disabled={link.isUpdating}
              onClick={onChooseEvent}
            >
              Change
            </button>
          )}
          <button type="button" className={BUTTON} disabled={link.isUpdating} onClick={unlink}>
            Remove
          </button>
        </span>
      ) : (
        time &&
        onChooseEvent && (
          <button
            type="button"
            className="inline-flex items-center gap-1 rounded-full border border-dashed border-neutral-300 px-2 py-0.5 text-neutral-600 hover:bg-neutral-50 disabled:opacity-50"
            disabled={link.isUpdating}
            onClick={onChooseEvent}
          >
            <CalendarDays className="size-3" aria-hidden />
            Link Calendar Event
          </button>
        )
      )}
    </div>
  );
}
