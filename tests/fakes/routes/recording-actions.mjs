// What the library and the exports do to recordings: delete at both addresses, the detail
// document of a library recording, the audio's presigned download and the DOCX conversion.
// Tests script failures and read back the requests through /__recording-actions:
//   POST {"failDeletes": ["id"], "failDocx": true, "audioSize": {"id": N}, "presignUnderData": true}
//   GET  → {"deletes": ["/api/v1/..."], "presigns": [{"recordingId", "fileName"}], "docx": N}
import { randomBytes } from "node:crypto";
import { strToU8, zipSync } from "fflate";
import { sendJson } from "../http.mjs";
import { libraryOf } from "../library-state.mjs";
import { accountOfIdToken } from "../state.mjs";

const DELETE_PATH = /^\/api\/v1\/(?:organization\/[^/]+\/)?recordings\/([^/]+)$/;

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

function actionsOf(state) {
  if (!state.recordingActions) {
    state.recordingActions = fresh();
    state.resetHooks?.push(() => (state.recordingActions = fresh()));
  }
  return state.recordingActions;
}

function fresh() {
  return {
    failDeletes: new Set(),
    failDocx: false,
    presignUnderData: false,
    audioSize: {},
    deletes: [],
    presigns: [],
    docx: new Map(),
  };
}

// A small real Word document holding the Markdown as one paragraph per line.
function docxOf(markdown) {
  const paragraphs = String(markdown)
    .split("\n")
    .map((line) => line.replace(/[<&>]/g, (c) => ({ "<": "&lt;", "&": "&amp;", ">": "&gt;" })[c]))
    .map((line) => `<w:p><w:r><w:t xml:space="preserve">${line}</w:t></w:r></w:p>`)
    .join("");
  return zipSync({
    "[Content_Types].xml": strToU8(
      '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>',
    ),
    "_rels/.rels": strToU8(
      '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>',
    ),
    "word/document.xml": strToU8(
      `<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>${paragraphs}</w:body></w:document>`,
    ),
  });
}

/** The presigned download of a stored audio path (the storage route hands over here). */
export function presignDownload(state, origin, recordingId, fileName) {
  const actions = actionsOf(state);
  actions.presigns.push({ recordingId, fileName });
  const size = actions.audioSize[recordingId] ?? 1024;
  const key = String(fileName).split("/").map(encodeURIComponent).join("/");
  const signedUrl = `${origin}/storage/${key}?size=${size}&X-Amz-Signature=${randomBytes(8).toString("hex")}`;
  return actions.presignUnderData ? { data: { signedUrl } } : { signedUrl, expiresIn: 900 };
}

export default function recordingActionRoutes(state, { origin }) {
  return [
    {
      method: "DELETE",
      path: DELETE_PATH,
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const actions = actionsOf(state);
        const id = decodeURIComponent(url.pathname.match(DELETE_PATH)[1]);
        actions.deletes.push(url.pathname);
        if (actions.failDeletes.has(id)) return sendJson(response, 500, { error: "Delete failed" });
        const library = libraryOf(state);
        const before = library.recordings.length;
        library.recordings = library.recordings.filter((recording) => recording.id !== id);
        const removed = state.recordings.delete(id) || library.recordings.length < before;
        sendJson(
          response,
          removed ? 200 : 404,
          removed ? { success: true } : { error: "Recording not found" },
        );
      },
    },
    {
      // A seeded library recording's details: its transcript, one finished summary and the
      // audio. Other ids fall to the routes after this one.
      method: "GET",
      path: Object.assign(new RegExp(DELETE_PATH.source), {
        test: (/** @type {string} */ path) => {
          const id = path.match(DELETE_PATH)?.[1];
          return (
            id !== undefined &&
            libraryOf(state).recordings.some((item) => item.id === decodeURIComponent(id))
          );
        },
      }),
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const id = decodeURIComponent(url.pathname.match(DELETE_PATH)[1]);
        const recording = libraryOf(state).recordings.find((item) => item.id === id);
        if (!recording) return sendJson(response, 404, { error: "Recording not found" });
        const title = recording.title || "Untitled";
        sendJson(response, 200, {
          recording: { ...recording, path: `recordings/u1/${id}.m4a` },
          transcription: {
            transcription: `Speaker 1: We talked about ${title}.\nSpeaker 2: Agreed.`,
          },
          summarizations: {
            [`${id}-s1`]: {
              summarizationId: `${id}-s1`,
              processingStatus: "completed",
              updatedAt: recording.recordingAt,
              summary: `## ${title}\n\n- One decision was made.`,
              actionItems: ["Send the notes"],
            },
          },
          speakers: {},
        });
      },
    },
    {
      method: "POST",
      path: "/api/v1/storage/markdown-to-docx",
      handle({ request, response, body }) {
        if (!signedIn(state, request, response)) return;
        const actions = actionsOf(state);
        if (actions.failDocx) return sendJson(response, 500, { error: "Conversion failed" });
        const key = randomBytes(8).toString("hex");
        actions.docx.set(key, docxOf(body?.markdown ?? ""));
        sendJson(response, 200, { downloadUrl: `${origin()}/__docx/${key}.docx` });
      },
    },
    {
      method: "GET",
      path: /^\/__docx\/[0-9a-f]+\.docx$/,
      handle({ response, url }) {
        const key = url.pathname.split("/").pop().replace(".docx", "");
        const bytes = actionsOf(state).docx.get(key);
        if (!bytes) return sendJson(response, 404, { error: "No such document" });
        response.writeHead(200, {
          "Content-Type": "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
          "Content-Length": String(bytes.length),
        });
        response.end(Buffer.from(bytes));
      },
    },
    {
      method: "POST",
      path: "/__recording-actions",
      handle({ response, body }) {
        const actions = actionsOf(state);
        if (Array.isArray(body?.failDeletes)) actions.failDeletes = new Set(body.failDeletes);
        if (typeof body?.failDocx === "boolean") actions.failDocx = body.failDocx;
        if (typeof body?.presignUnderData === "boolean")
          actions.presignUnderData = body.presignUnderData;
        if (body?.audioSize && typeof body.audioSize === "object")
          actions.audioSize = { ...actions.audioSize, ...body.audioSize };
        sendJson(response, 200, { ok: true });
      },
    },
    {
      method: "GET",
      path: "/__recording-actions",
      handle({ response }) {
        const actions = actionsOf(state);
        sendJson(response, 200, {
          deletes: actions.deletes,
          presigns: actions.presigns,
          docx: actions.docx.size,
        });
      },
    },
  ];
}
