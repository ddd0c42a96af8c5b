// Summary edits and generation: the Markdown of one version, a new version on request, and a
// transcription with summary settings. Works on the recording details the detail routes hold.
import { randomBytes } from "node:crypto";
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";
import { version } from "../data/recording-details.mjs";

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

const segment = (url, index) => decodeURIComponent(url.pathname.split("/")[index] ?? "");

// Reads of the recording after which a started generation reports completion.
const READS_UNTIL_DONE = 2;

function findVersion(state, summarizationId) {
  for (const entry of state.recordingDetails?.values() ?? []) {
    const found = entry.details.summarizations?.[summarizationId];
    if (found) return found;
  }
  return null;
}

export default function summarizeRoutes(state) {
  return [
    {
      method: "PATCH",
      path: /^\/api\/v1\/summarize\/[^/]+\/markdown$/,
      handle({ request, response, url, body }) {
        if (!signedIn(state, request, response)) return;
        if (typeof body?.markdown !== "string") {
          return sendJson(response, 400, { error: "markdown is required" });
        }
        const found = findVersion(state, segment(url, 4));
        if (!found) return sendJson(response, 404, { error: "Summarization not found" });
        if (found.v2 && "summary" in found.v2) found.v2.summary = { markdown: body.markdown };
        else found.summary = { markdown: body.markdown };
        found.updatedAt = new Date().toISOString();
        sendJson(response, 200, { success: true });
      },
    },
    {
      method: "POST",
      path: /^\/api\/v1\/summarize\/[^/]+$/,
      handle({ request, response, url, body }) {
        if (!signedIn(state, request, response)) return;
        const entry = state.recordingDetails?.get(segment(url, 4));
        if (!entry) return sendJson(response, 404, { error: "Recording not found" });
        const id = `sum-${randomBytes(4).toString("hex")}`;
        const at = new Date().toISOString();
        const settings = {
          themeId: body?.theme_id,
          modelId: body?.model_id,
          language: body?.language,
        };
        const pending = version(id, at, { processingStatus: "processing", settings });
        const done = version(id, at, {
          processingStatus: "completed",
          settings,
          v2: {
            summary: { markdown: `# Regenerated summary\n\n${body?.regeneration_reason ?? ""}` },
          },
        });
        const base = entry.details;
        entry.details = { ...base, summarizations: { ...base.summarizations, [id]: pending } };
        entry.next = {
          afterReads: (entry.reads ?? 0) + READS_UNTIL_DONE,
          details: { ...base, summarizations: { ...base.summarizations, [id]: done } },
        };
        sendJson(response, 200, { summarization_id: id });
      },
    },
    {
      method: "POST",
      path: /^\/api\/v1\/transcriptions\/[^/]+\/transcribe-with-settings$/,
      handle({ request, response, url, body }) {
        if (!signedIn(state, request, response)) return;
        const entry = state.recordingDetails?.get(segment(url, 4));
        if (!entry) return sendJson(response, 404, { error: "Recording not found" });
        if (typeof body?.themeId !== "string" || typeof body?.language !== "string") {
          return sendJson(response, 400, { error: "themeId and language are required" });
        }
        const base = entry.details;
        entry.details = {
          ...base,
          transcription: { processingStatus: "processing" },
          metadata: { ...base.metadata, isProcessingTranscription: true },
        };
        sendJson(response, 200, { success: true });
      },
    },
  ];
}
