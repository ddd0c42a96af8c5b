import { Loader2 } from "lucide-react";
import { useEffect, useState } from "react";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import type { CalendarEvent } from "../../../shared/local-cache/calendar-event";
import { errorMessage } from "../../../shared/lib/error-message";
import { formatDateShort, formatTime12h } from "../../summaries";

export interface CalendarEventChooserProps {
  /** The event the recording is linked to now, preselected. */
  linkedEventId: string | null;
  /** The events around the recording's time, loaded once on opening. */
  loadEvents(): Promise<CalendarEvent[]>;
  /** A link change is running. */
  isUpdating: boolean;
  /** Rejects when the link was not changed; the chooser then stays open. */
  onLink(eventId: string | null, event?: CalendarEvent): Promise<void>;
  onClose(): void;
}

type Loaded =
  | { state: "loading" }
  | { state: "failed"; message: string }
  | { state: "ready"; events: CalendarEvent[] };

/** "Select Event": picks the calendar event a recording belongs to, or removes the link. */
export function CalendarEventChooser(props: CalendarEventChooserProps) {
  const { loadEvents, onLink, onClose } = props;
  const [loaded, setLoaded] = useState<Loaded>({ state: "loading" });
  const [selected, setSelected] = useState<string | null>(props.linkedEventId);

  useEffect(() => {
    let current = true;
    loadEvents().then(
      (events) => current && setLoaded({ state: "ready", events }),
      (error: unknown) =>
        current &&
        setLoaded({ state: "failed", message: errorMessage(error, "Failed to load events.") }),
    );
    return () => {
      current = false;
    };
  }, [loadEvents]);

  const events = loaded.state === "ready" ? loaded.events : [];
  const chosen = events.find((event) => event.id === selected);
  // The link operation tells the user why a change failed; the chooser just stays open.
  const change = (eventId: string | null, event?: CalendarEvent) =>
    onLink(eventId, event).then(onClose, () => undefined);

  return (
    <ModalFrame
      title="Select Event"
      onClose={onClose}
      panelClassName="max-w-md gap-3"
      headerEnd={
        props.linkedEventId && (
          <button
            type="button"
            disabled={props.isUpdating}
            onClick={() => void change(null)}
            className="rounded-full px-3 py-1 text-sm text-red-600 disabled:opacity-40"
          >
            Remove
          </button>
        )
      }
    >
      {loaded.state === "loading" ? (
        <div role="status" aria-label="Loading events" className="flex justify-center py-6">
          <Loader2 size={20} className="animate-spin text-neutral-500" aria-hidden />
        </div>
      ) : loaded.state === "failed" ? (
        <p role="alert" className="py-4 text-center text-sm text-red-600">
          {loaded.message}
        </p>
      ) : events.length === 0 ? (
        <p className="py-4 text-center text-sm text-neutral-500">
          No calendar events found around this conversation time.
        </p>
      ) : (
        <ul aria-label="Calendar events" className="flex min-h-0 flex-col overflow-y-auto">
          {events.map((event) => (
            <li key={event.id}>
              <button
                type="button"
                aria-pressed={event.id === selected}
                onClick={() => setSelected(event.id)}
                className={`flex w-full flex-col rounded-xl px-3 py-2 text-left ${
                  event.id === selected ? "bg-neutral-100" : "hover:bg-neutral-50"
                }`}
              >
                <span className="text-sm text-neutral-900">
                  {event.summary || "Untitled event"}
                </span>
                <span className="text-xs text-neutral-500">
                  {`${formatDateShort(event.startTime)} at ${formatTime12h(event.startTime)}`}
                </span>
              </button>
            </li>
          ))}
        </ul>
      )}
      <div className="flex justify-end">
        <button
          type="button"
          disabled={!chosen || props.isUpdating}
          onClick={() => chosen && void change(chosen.id, chosen)}
          className="rounded-full bg-neutral-900 px-4 py-2 text-sm text-white disabled:opacity-40"
        >
          Attach Event
        </button>
      </div>
    </ModalFrame>
  );
}
