// The backend's recordings list: the user's own in cursor pages, an organisation's with
// filters and a count, and the PUT that edits one recording (title, description, calendar
// link). Recording detail routes live in recordings.mjs.
import { sendJson } from "../http.mjs";
import { libraryOf, listItem } from "../library-state.mjs";
import { accountOfIdToken } from "../state.mjs";

const MAX_LIMIT = 250;

const pause = (ms) => (ms > 0 ? new Promise((done) => setTimeout(done, ms)) : Promise.resolve());

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

/** One page of `items` after the cursor ("c<offset>"); a bad cursor is a 400. */
function page(url, items, response) {
  const limit = Math.min(
    MAX_LIMIT,
    Math.max(1, Number(url.searchParams.get("limit") ?? MAX_LIMIT) || MAX_LIMIT),
  );
  const cursor = url.searchParams.get("cursor");
  const offset = cursor === null ? 0 : Number(/^c(\d+)$/.exec(cursor)?.[1] ?? NaN);
  if (!Number.isInteger(offset)) {
    sendJson(response, 400, { error: "Invalid cursor" });
    return null;
  }
  const data = items.slice(offset, offset + limit);
  return { data, nextCursor: offset + limit < items.length ? `c${offset + limit}` : null };
}

/** A recording the upload side created, as the list shows it until it is seeded over. */
function createdItem(recording) {
  const at = recording.recordingAt ?? recording.createdAt;
  return {
    id: recording.id,
    title: recording.title,
    description: null,
    recordingAt: at,
    createdAt: recording.createdAt,
    duration: recording.duration,
    folder: null,
    gradientData: recording.gradientData,
    summarization: null,
    hasSummarization: false,
    speakerCount: null,
    calendarEventId: null,
    tags: [],
  };
}

function inOrganisationFilters(recording, params) {
  const day = recording.recordingAt.slice(0, 10);
  const startDate = params.get("startDate");
  const endDate = params.get("endDate");
  if (startDate && day < startDate) return false;
  if (endDate && day > endDate) return false;
  const recordedBy = params.get("recordedBy");
  if (recordedBy && recording.recordedBy?.userId !== recordedBy) return false;
  const tagIds = (params.get("tagIds") ?? "").split(",").filter(Boolean);
  if (tagIds.length === 0) return true;
  return params.get("tagMode") === "AND"
    ? tagIds.every((id) => recording.tagIds.includes(id))
    : tagIds.some((id) => recording.tagIds.includes(id));
}

function edit(state, request, response, body, id) {
  if (!signedIn(state, request, response)) return;
  const library = libraryOf(state);
  const recording = library.recordings.find((item) => item.id === id);
  if (!recording) return sendJson(response, 404, { error: "Recording not found" });
  if (typeof body?.title === "string") recording.title = body.title;
  if (body && "description" in body) recording.description = body.description ?? null;
  if (body && "calendar_event_id" in body)
    recording.calendarEventId = body.calendar_event_id ?? null;
  sendJson(response, 200, listItem(library, recording));
}

export default function recordingListRoutes(state) {
  return [
    {
      method: "GET",
      path: "/api/v1/recordings",
      async handle({ request, response, url }) {
        const account = signedIn(state, request, response);
        if (!account) return;
        const library = libraryOf(state);
        await pause(library.listDelayMs);
        const seeded = library.recordings.map((r) => listItem(library, r));
        const seededIds = new Set(seeded.map((r) => r.id));
        const created = [...state.recordings.values()]
          .filter((r) => r.userId === account.uid && !seededIds.has(r.id))
          .map(createdItem);
        const items = [...created, ...seeded].sort(
          (a, b) => Date.parse(b.recordingAt) - Date.parse(a.recordingAt),
        );
        const answer = page(url, items, response);
        if (answer) sendJson(response, 200, answer);
      },
    },
    {
      method: "GET",
      path: /^\/api\/v1\/organization\/[^/]+\/recordings$/,
      async handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const library = libraryOf(state);
        await pause(library.listDelayMs);
        const matching = library.recordings.filter((r) =>
          inOrganisationFilters(r, url.searchParams),
        );
        const answer = page(url, matching, response);
        if (!answer) return;
        sendJson(response, 200, {
          ...answer,
          data: answer.data.map((r) => listItem(library, r, { withRecorder: true })),
          totalCount: matching.length,
        });
      },
    },
    {
      method: "PUT",
      path: /^\/api\/v1\/recordings\/[^/]+$/,
      handle({ request, response, body, url }) {
        edit(state, request, response, body, decodeURIComponent(url.pathname.split("/")[4]));
      },
    },
    {
      method: "PUT",
      path: /^\/api\/v1\/organization\/[^/]+\/recordings\/[^/]+$/,
      handle({ request, response, body, url }) {
        edit(state, request, response, body, decodeURIComponent(url.pathname.split("/")[6]));
      },
    },
  ];
}
