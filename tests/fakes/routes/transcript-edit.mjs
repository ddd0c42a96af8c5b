// The backend's transcript-edit API over the recording details the detail route serves, so a
// refetch shows what an edit did: speakers (v2: list, create, rename, delete and merge by
// label, replace everywhere) and segments (v1: batch, replace). Segments are addressed by
// their position in the stored list, empty ones included, as the server does.
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";
import { renameLibrarySpeaker } from "./speakers.mjs";

const V2 = /^\/api\/v2\/transcript-edit\/([^/]+)\/(.+)$/;
const V1 = /^\/api\/v1\/transcript-edit\/([^/]+)\/(batch|segments\/replace)$/;
const NAMES = /^\/api\/v1\/transcriptions\/([^/]+)\/extracted-names$/;

const segmentsOf = (details) => details?.transcription?.transcription?.segments;
const labelOf = (segment) => segment.speakerLabel || segment.speaker || "";
const relabel = (segment, label) => Object.assign(segment, { speaker: label, speakerLabel: label });

/** The recording's speaker list, made from its details' map on first use. */
function speakersOf(entry) {
  if (!entry.speakers) {
    const seen = new Map();
    for (const [key, value] of Object.entries(entry.details.speakers ?? {})) {
      const label = value?.label ?? key;
      if (!seen.has(label)) {
        seen.set(label, {
          id: `row-${label}`,
          speakerId: key,
          label,
          name: value?.speakerProfile?.name ?? null,
          source: "seed",
        });
      }
    }
    entry.speakers = [...seen.values()];
  }
  return entry.speakers;
}

/** The details' `speakers` map follows the list after every change. */
function syncDetails(entry) {
  const map = {};
  for (const speaker of entry.speakers ?? []) {
    const value = {
      label: speaker.label,
      speakerProfile: speaker.name ? { name: speaker.name } : null,
    };
    map[speaker.label] = value;
    if (speaker.speakerId !== speaker.label) map[speaker.speakerId] = value;
  }
  entry.details.speakers = map;
  const body = entry.details.transcription?.transcription;
  if (body && "text" in body) {
    body.text = body.segments
      .map((s) => s.text || s.originalText || "")
      .filter(Boolean)
      .join(" ");
  }
}

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

function entryFor(state, id, response) {
  const entry = state.recordingDetails.get(decodeURIComponent(id));
  if (!entry || !Array.isArray(segmentsOf(entry.details))) {
    sendJson(response, 404, { error: "Transcript not found" });
    return null;
  }
  return entry;
}

function speakerRoute(state, { response, method, rest, body, entry }) {
  const list = speakersOf(entry);
  const segments = segmentsOf(entry.details);
  const done = (status, reply) => {
    syncDetails(entry);
    sendJson(response, status, reply);
  };
  if (method === "GET" && rest === "speakers") return sendJson(response, 200, { speakers: list });
  if (method === "POST" && rest === "speaker") {
    if (!body?.speakerId || !body?.speakerLabel || !body?.speakerName?.trim()) {
      return sendJson(response, 400, {
        error: "speakerId, speakerLabel and speakerName are required",
      });
    }
    const speaker = {
      id: `row-${body.speakerLabel}`,
      speakerId: body.speakerId,
      label: body.speakerLabel,
      name: body.speakerName,
      source: "user",
    };
    list.push(speaker);
    return done(200, { speaker });
  }
  let match = /^speaker\/([^/]+)\/rename$/.exec(rest);
  if (method === "PUT" && match) {
    const speakerId = decodeURIComponent(match[1] ?? "");
    const speaker = list.find((s) => s.speakerId === speakerId);
    if (!speaker || !body?.newName?.trim())
      return sendJson(response, 404, { error: "Speaker not found" });
    speaker.name = body.newName;
    if (body.scope === "global") renameLibrarySpeaker(state, speakerId, body.newName);
    return done(200, { speaker: { ...speaker, type: speaker.source } });
  }
  match = /^speaker-by-label\/([^/]+)$/.exec(rest);
  if (method === "DELETE" && match) {
    const label = decodeURIComponent(match[1] ?? "");
    const at = list.findIndex((s) => s.label === label);
    if (at < 0) return sendJson(response, 404, { error: "Speaker not found" });
    const [speaker] = list.splice(at, 1);
    for (const segment of segments) {
      if (labelOf(segment) === label || labelOf(segment) === speaker.speakerId)
        relabel(segment, "");
    }
    return done(200, { success: true });
  }
  if (method === "POST" && rest === "speakers/merge-by-label") {
    const target = list.find((s) => s.label === body?.targetSpeakerLabel);
    const sources = list.filter(
      (s) => body?.sourceSpeakerLabels?.includes(s.label) && s !== target,
    );
    if (!target || sources.length === 0)
      return sendJson(response, 400, { error: "Nothing to merge" });
    const from = new Set(sources.flatMap((s) => [s.label, s.speakerId]));
    for (const segment of segments) if (from.has(labelOf(segment))) relabel(segment, target.label);
    entry.speakers = list.filter((s) => !sources.includes(s));
    return done(200, { success: true, speaker: target });
  }
  if (method === "PUT" && rest === "speaker/replace") {
    const old = list.find((s) => s.speakerId === body?.oldSpeakerId);
    if (!old || !body?.newSpeakerId) return sendJson(response, 404, { error: "Speaker not found" });
    const target = list.find((s) => s.speakerId === body.newSpeakerId);
    if (target) {
      const from = new Set([old.label, old.speakerId]);
      for (const segment of segments)
        if (from.has(labelOf(segment))) relabel(segment, target.label);
    } else {
      old.speakerId = body.newSpeakerId;
      if (body.newSpeakerName) old.name = body.newSpeakerName;
    }
    return done(200, { success: true });
  }
  return sendJson(response, 404, { error: `No transcript-edit route ${method} ${rest}` });
}

function segmentRoute(state, { response, rest, body, entry }) {
  const segments = segmentsOf(entry.details);
  const inRange = (i) => Number.isInteger(i) && i >= 0 && i < segments.length;
  if (rest === "batch") {
    const actions = Array.isArray(body?.actions) ? body.actions : [];
    if (actions.length === 0 || !actions.every((a) => inRange(a?.segmentIndex))) {
      return sendJson(response, 400, { error: "Invalid segment index" });
    }
    const list = speakersOf(entry);
    for (const action of actions) {
      const segment = segments[action.segmentIndex];
      if (action.type === "edit_text") segment.text = action.text;
      else if (action.type === "edit_speaker") {
        const speaker = list.find((s) => s.speakerId === action.speakerId);
        relabel(segment, speaker?.label ?? action.speakerId);
      }
    }
    syncDetails(entry);
    return sendJson(response, 200, { success: true, applied: actions.length });
  }
  const { startIndex, endIndex, newSegments } = body ?? {};
  if (
    !inRange(startIndex) ||
    !inRange(endIndex) ||
    endIndex < startIndex ||
    !Array.isArray(newSegments)
  ) {
    return sendJson(response, 400, { error: "Invalid segment range" });
  }
  const old = segments[startIndex];
  const made = newSegments.map((s, k) => ({
    id: `${old.id ?? startIndex}-r${k}`,
    text: s.text,
    speaker: s.speaker,
    speakerLabel: s.speaker,
    start: old.start,
    end: segments[endIndex].end,
  }));
  segments.splice(startIndex, endIndex - startIndex + 1, ...made);
  syncDetails(entry);
  return sendJson(response, 200, { success: true });
}

export default function transcriptEditRoutes(state) {
  const handle =
    (method) =>
    ({ request, response, url, body }) => {
      if (!signedIn(state, request, response)) return;
      const v2 = V2.exec(url.pathname);
      const v1 = V1.exec(url.pathname);
      const [, id = "", rest = ""] = v2 ?? v1 ?? [];
      const entry = entryFor(state, id, response);
      if (!entry) return;
      if (v2) return speakerRoute(state, { response, method, rest, body, entry });
      return segmentRoute(state, { response, rest, body, entry });
    };
  return [
    ...["GET", "POST", "PUT", "DELETE"].map((method) => ({
      method,
      path: V2,
      handle: handle(method),
    })),
    { method: "POST", path: V1, handle: handle("POST") },
    {
      method: "GET",
      path: NAMES,
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const entry = entryFor(state, NAMES.exec(url.pathname)?.[1] ?? "", response);
        if (!entry) return;
        sendJson(response, 200, {
          extractedNames: {
            speakers: [
              { name: "Ana Lima", speakerLabel: "SPEAKER_00" },
              { name: "Bo Chen", speakerLabel: "SPEAKER_01" },
            ],
          },
        });
      },
    },
  ];
}
