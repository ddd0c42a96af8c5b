import { Loader2, X } from "lucide-react";
import { useEffect, useState } from "react";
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
    <div className="fixed inset-0 z-50 flex items-center justify-center p-6">
      <button
        type="button"
        aria-label="Close"
        tabIndex={-1}
        className="absolute inset-0 bg-black/40"
        onClick={onClose}
      />
      <div
        role="dialog"
        aria-modal="true"
        aria-label="Select Event"
        className="relative flex max-h-[80vh] w-full max-w-md flex-col gap-3 rounded-3xl bg-white p-6 shadow-2xl"
      >
        <div className="flex items-center justify-between gap-2">
          <h2 className="text-lg font-semibold text-neutral-900">Select Event</h2>
          <div className="flex items-center gap-1">
            {props.linkedEventId && (
              <button
                type="button"
                disabled={props.isUpdating}
                onClick={() => void change(null)}
                className="rounded-full px-3 py-1 text-sm text-red-600 disabled:opacity-40"
              >
                Remove
              </button>
            )}
            <button
              type="button"
              aria-label="Close"
              onClick={onClose}
              className="rounded-full p-1 hover:bg-neutral-100"
            >
              <X size={18} aria-hidden />
            </button>
          </div>
        </div>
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
      </div>
    </div>
  );
}
