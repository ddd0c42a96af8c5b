import type { NetworkRequester } from "../../../shared/api/network-requester";
import { networkRequester } from "../../../shared/api/requester";
import type { CalendarEvent } from "../../../shared/local-cache/calendar-event";
import { toCalendarEvent } from "../lib/to-calendar-event";

export interface CalendarRange {
  from: string;
  to: string;
  includeAll?: boolean;
  provider?: string;
}

/** The events of the user's calendars in a time range; other answer fields pass through. */
export async function fetchCalendarEventsByRange(
  { from, to, includeAll = true, provider = "all" }: CalendarRange,
  requester: NetworkRequester = networkRequester,
): Promise<Record<string, unknown> & { events: CalendarEvent[] }> {
  const { data } = await requester.get<Record<string, unknown> | null>(
    "/api/v1/calendar/events/by-range",
    { query: { from, to, includeAll: includeAll ? "true" : "false", provider } },
  );
  const body = data && typeof data === "object" ? data : {};
  const events = Array.isArray(body.events)
    ? body.events
        .filter(
          (event): event is Record<string, unknown> => event !== null && typeof event === "object",
        )
        .map(toCalendarEvent)
    : [];
  return { ...body, events };
}
