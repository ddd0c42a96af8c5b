// The backend's recording routes the upload queue uses: create a recording, and presign an
// upload of its audio to the object-storage stand-in.
import { randomBytes } from "node:crypto";
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";
import { presignDownload } from "./recording-actions.mjs";

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

export default function recordingRoutes(state, { origin }) {
  return [
    {
      method: "POST",
      path: "/api/v1/recordings",
      handle({ request, response, body }) {
        const account = signedIn(state, request, response);
        if (!account) return;
        const id = body?.recording_id;
        if (typeof id !== "string" || id === "" || typeof body?.cloud_url !== "string") {
          return sendJson(response, 400, { error: "recording_id and cloud_url are required" });
        }
        if (state.recordings.has(id)) {
          return sendJson(response, 409, { error: "Recording already exists" });
        }
        const recording = {
          id,
          userId: account.uid,
          title: body.title ?? "",
          duration: body.duration ?? 0,
          size: body.size ?? 0,
          cloudUrl: body.cloud_url,
          recordingAt: body.recording_at ?? null,
          gradientData: body.gradient_data ?? null,
          createdAt: new Date().toISOString(),
        };
        state.recordings.set(id, recording);
        sendJson(response, 201, recording);
      },
    },
    {
      // The recording id is one path segment; the page encodes it.
      method: "POST",
      path: /^\/api\/v1\/storage\/[^/]+$/,
      handle({ request, response, body, url }) {
        if (!signedIn(state, request, response)) return;
        const recordingId = decodeURIComponent(url.pathname.split("/").pop());
        const fileName = body?.fileName;
        if (body?.operation === "download" && typeof fileName === "string" && fileName) {
          return sendJson(response, 200, presignDownload(state, origin(), recordingId, fileName));
        }
        if (
          body?.operation !== "upload" ||
          typeof fileName !== "string" ||
          !fileName.includes(recordingId)
        ) {
          return sendJson(response, 400, { error: "expected an upload of the recording's key" });
        }
        const signature = randomBytes(16).toString("hex");
        state.storage.signatures.add(signature);
        const key = fileName.split("/").map(encodeURIComponent).join("/");
        sendJson(response, 200, {
          signedUrl: `${origin()}/storage/${key}?X-Amz-Expires=900&X-Amz-Signature=${signature}`,
          fileName,
          expiresIn: 900,
        });
      },
    },
  ];
}
