// The backend's calendar events by time range, named in camel or snake case as the real one
// does; events come from the library's seed or from POST /__calendar.
import { sendJson } from "../http.mjs";
import { libraryOf } from "../library-state.mjs";
import { accountOfIdToken } from "../state.mjs";

const startOf = (event) => Date.parse(event.startTime ?? event.start_time ?? "");

export default function calendarRoutes(state) {
  return [
    {
      method: "GET",
      path: "/api/v1/calendar/events/by-range",
      handle({ request, response, url }) {
        const header = request.headers.authorization ?? "";
        if (!header.startsWith("Bearer ") || !accountOfIdToken(state, header.slice(7))) {
          return sendJson(response, 401, { error: "Unauthorized" });
        }
        const from = Date.parse(url.searchParams.get("from") ?? "");
        const to = Date.parse(url.searchParams.get("to") ?? "");
        if (Number.isNaN(from) || Number.isNaN(to)) {
          return sendJson(response, 400, { error: "from and to are required" });
        }
        const events = libraryOf(state).events.filter((event) => {
          const start = startOf(event);
          return Number.isNaN(start) || (start >= from && start <= to);
        });
        sendJson(response, 200, {
          events,
          from: url.searchParams.get("from"),
          to: url.searchParams.get("to"),
        });
      },
    },
    {
      // Body: {"events": [raw events]}: replaces the calendar.
      method: "POST",
      path: "/__calendar",
      handle({ response, body }) {
        if (!Array.isArray(body?.events))
          return sendJson(response, 400, { error: "expected {events}" });
        libraryOf(state).events = body.events;
        sendJson(response, 200, { events: body.events.length });
      },
    },
  ];
}
