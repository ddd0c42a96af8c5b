// The library's speakers (known across all recordings): the list with their recordings,
// rename, delete and merge.
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";

export function seedLibrarySpeakers() {
  return [
    {
      id: "lib-1",
      speakerId: "lib-speaker-dana",
      name: "Dana",
      recordingIds: ["rp-completed", "rp-offline"],
      createdAt: "2024-03-01T10:00:00Z",
    },
    {
      id: "lib-2",
      speakerId: "lib-speaker-eli",
      name: "Eli",
      recordingIds: ["rp-completed"],
      createdAt: "2024-03-02T10:00:00Z",
    },
    {
      id: "lib-3",
      speakerId: "a1b2c3d4e5f6",
      name: null,
      recordingIds: [],
      createdAt: "2024-02-01T10:00:00Z",
    },
  ];
}

/** A rename "in all summaries" of a recording renames the library speaker too. */
export function renameLibrarySpeaker(state, speakerId, name) {
  const speaker = state.librarySpeakers?.find((s) => s.speakerId === speakerId);
  if (speaker) speaker.name = name;
}

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

const ONE = /^\/api\/v1\/speakers\/([^/]+)$/;
const NAME = /^\/api\/v1\/speakers\/([^/]+)\/name$/;

export default function speakerRoutes(state) {
  state.librarySpeakers = seedLibrarySpeakers();
  state.resetHooks.push(() => (state.librarySpeakers = seedLibrarySpeakers()));
  const find = (path, pattern) => {
    const id = decodeURIComponent(pattern.exec(path)[1]);
    return state.librarySpeakers.find((s) => s.speakerId === id);
  };
  return [
    {
      method: "GET",
      path: /^\/api\/v1\/speakers\/user\/[^/]+\/with-recordings$/,
      handle({ request, response }) {
        if (!signedIn(state, request, response)) return;
        sendJson(response, 200, state.librarySpeakers);
      },
    },
    {
      method: "POST",
      path: "/api/v1/speakers/merge",
      handle({ request, response, body }) {
        if (!signedIn(state, request, response)) return;
        const target = state.librarySpeakers.find((s) => s.speakerId === body?.targetSpeakerId);
        const sources = state.librarySpeakers.filter(
          (s) => body?.sourceSpeakerIds?.includes(s.speakerId) && s !== target,
        );
        if (!target || sources.length === 0) {
          return sendJson(response, 400, { error: "Nothing to merge" });
        }
        target.recordingIds = [
          ...new Set([...target.recordingIds, ...sources.flatMap((s) => s.recordingIds)]),
        ];
        state.librarySpeakers = state.librarySpeakers.filter((s) => !sources.includes(s));
        sendJson(response, 200, { speaker: target });
      },
    },
    {
      method: "POST",
      path: NAME,
      handle({ request, response, url, body }) {
        if (!signedIn(state, request, response)) return;
        const speaker = find(url.pathname, NAME);
        if (!speaker || typeof body?.name !== "string" || body.name.trim() === "") {
          return sendJson(response, 400, { error: "name is required" });
        }
        speaker.name = body.name;
        sendJson(response, 200, { speaker });
      },
    },
    {
      method: "DELETE",
      path: ONE,
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const speaker = find(url.pathname, ONE);
        if (!speaker) return sendJson(response, 404, { error: "Speaker not found" });
        state.librarySpeakers = state.librarySpeakers.filter((s) => s !== speaker);
        sendJson(response, 200, { success: true });
      },
    },
  ];
}
