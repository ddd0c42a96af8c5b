// The backend's recording detail for the recording page: personal and organisation addresses,
// include=all, renames, and recordings that move from processing to completed after a few reads.
// Serves the ids it holds (fixtures start with "rp-"); others fall to the other families.
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";
import { seedRecordingDetails } from "../data/recording-details.mjs";

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

const DETAIL = /^\/api\/v1\/(?:organization\/[^/]+\/)?recordings\/(rp-[^/]+)$/;

const idOf = (url) => decodeURIComponent(DETAIL.exec(url.pathname)?.[1] ?? "");

/** The details of a recording as the server holds them now, advancing a scripted one. */
export function readDetails(state, id) {
  const entry = state.recordingDetails.get(id);
  if (!entry) return null;
  entry.reads = (entry.reads ?? 0) + 1;
  if (entry.next && entry.reads >= entry.next.afterReads) {
    entry.details = entry.next.details;
    entry.next = undefined;
  }
  return entry.details;
}

export default function recordingDetailRoutes(state) {
  state.recordingDetails = seedRecordingDetails();
  return [
    {
      method: "GET",
      path: DETAIL,
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const details = readDetails(state, idOf(url));
        if (!details) return sendJson(response, 404, { error: "Recording not found" });
        const include = url.searchParams.get("include");
        sendJson(
          response,
          200,
          include === "recording" ? { recording: details.recording } : details,
        );
      },
    },
    {
      method: "PUT",
      path: DETAIL,
      handle({ request, response, url, body }) {
        if (!signedIn(state, request, response)) return;
        const entry = state.recordingDetails.get(idOf(url));
        if (!entry) return sendJson(response, 404, { error: "Recording not found" });
        // Linking or unlinking a calendar event changes nothing else.
        if (body && typeof body === "object" && "calendar_event_id" in body) {
          const eventId = body.calendar_event_id;
          if (eventId !== null && typeof eventId !== "string") {
            return sendJson(response, 400, { error: "calendar_event_id must be a string or null" });
          }
          entry.details.recording = { ...entry.details.recording, calendarEventId: eventId };
          if (entry.details.calendarEvent?.id !== eventId) entry.details.calendarEvent = null;
          return sendJson(response, 200, entry.details.recording);
        }
        if (typeof body?.title !== "string" || body.title.trim() === "") {
          return sendJson(response, 400, { error: "title is required" });
        }
        entry.details.recording = {
          ...entry.details.recording,
          title: body.title,
          description: body.description ?? null,
        };
        sendJson(response, 200, entry.details.recording);
      },
    },
    {
      // Body: {id, details, next?: {afterReads, details}} adds or replaces a recording;
      // {id, copyOf} copies one under a new id.
      method: "POST",
      path: "/__recording-details",
      handle({ response, body }) {
        const source = state.recordingDetails.get(body?.copyOf)?.details;
        const details = source
          ? { ...structuredClone(source), recording: { ...source.recording, id: body.id } }
          : body?.details;
        if (typeof body?.id !== "string" || typeof details !== "object" || details === null) {
          return sendJson(response, 400, { error: "expected {id, details} or {id, copyOf}" });
        }
        state.recordingDetails.set(body.id, { details, next: body.next });
        sendJson(response, 200, {});
      },
    },
    {
      method: "GET",
      path: /^\/__recording-details\/[^/]+$/,
      handle({ response, url }) {
        const entry = state.recordingDetails.get(decodeURIComponent(url.pathname.split("/").pop()));
        sendJson(response, entry ? 200 : 404, entry?.details ?? { error: "no such recording" });
      },
    },
    {
      method: "POST",
      path: "/__recording-details/reset",
      handle({ response }) {
        state.recordingDetails = seedRecordingDetails();
        sendJson(response, 200, {});
      },
    },
  ];
}
