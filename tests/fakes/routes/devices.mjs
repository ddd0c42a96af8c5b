// The backend's recorder sync: the user's devices, which recorder files it already has, and
// sync sessions that presign one upload per file and are closed with a report. Every account
// owns one recorder, "MURVEL-TEST-01"; script "GET /api/v1/devices" for none.
import { randomBytes } from "node:crypto";
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";

export const TEST_DEVICE = "MURVEL-TEST-01";

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

function syncedPaths(state, uid) {
  if (!state.deviceSync.synced.has(uid)) state.deviceSync.synced.set(uid, new Set());
  return state.deviceSync.synced.get(uid);
}

// The session a request names, when it is this account's, for this device, and still open.
function openSession(state, account, body, response) {
  const session = state.deviceSync.sessions.get(body?.token);
  if (!session || session.uid !== account.uid || body?.deviceId !== TEST_DEVICE) {
    sendJson(response, 403, { error: "Invalid sync session" });
    return null;
  }
  return session;
}

export default function deviceRoutes(state, { origin }) {
  return [
    {
      method: "GET",
      path: "/api/v1/devices",
      handle({ request, response }) {
        if (!signedIn(state, request, response)) return;
        sendJson(response, 200, [{ id: "device-1", model_string: TEST_DEVICE, name: "Murvel" }]);
      },
    },
    {
      method: "POST",
      path: "/api/v1/devices/files",
      handle({ request, response, body }) {
        const account = signedIn(state, request, response);
        if (!account) return;
        if (!Array.isArray(body?.devicePaths))
          return sendJson(response, 400, { error: "devicePaths is required" });
        const synced = syncedPaths(state, account.uid);
        sendJson(response, 200, {
          needsSync: body.devicePaths.filter((path) => !synced.has(path)),
        });
      },
    },
    {
      method: "POST",
      path: "/api/v1/sync/initial",
      handle({ request, response, body }) {
        const account = signedIn(state, request, response);
        if (!account) return;
        if (
          body?.deviceId !== TEST_DEVICE ||
          typeof body?.bindKey !== "string" ||
          body.bindKey.length !== 16
        ) {
          return sendJson(response, 400, {
            error: "deviceId and a 16-character bindKey are required",
          });
        }
        const token = randomBytes(12).toString("hex");
        state.deviceSync.sessions.set(token, {
          uid: account.uid,
          bindKey: body.bindKey,
          uploads: [],
        });
        sendJson(response, 200, { token });
      },
    },
    {
      method: "POST",
      path: "/api/v1/sync/upload",
      handle({ request, response, body }) {
        const account = signedIn(state, request, response);
        if (!account) return;
        const session = openSession(state, account, body, response);
        if (!session) return;
        if (
          typeof body.fileName !== "string" ||
          typeof body.fileSize !== "number" ||
          typeof body.contentType !== "string"
        ) {
          return sendJson(response, 400, {
            error: "fileName, fileSize and contentType are required",
          });
        }
        const recordingId = `device-${randomBytes(6).toString("hex")}`;
        const s3Key = `${account.uid}/device/${recordingId}-${body.fileName}`;
        const signature = randomBytes(16).toString("hex");
        state.storage.signatures.add(signature);
        session.uploads.push({ ...body, recordingId, s3Key });
        const key = s3Key.split("/").map(encodeURIComponent).join("/");
        sendJson(response, 200, {
          uploadUrl: `${origin()}/storage/${key}?X-Amz-Expires=900&X-Amz-Signature=${signature}`,
          recordingId,
          s3Key,
        });
      },
    },
    {
      // The backend trusts only uploads that reached storage whole: a file reported as
      // uploaded without them is not marked as synced.
      method: "POST",
      path: "/api/v1/sync/complete",
      handle({ request, response, body }) {
        const account = signedIn(state, request, response);
        if (!account) return;
        const session = openSession(state, account, body, response);
        if (!session) return;
        state.deviceSync.sessions.delete(body.token);
        const synced = syncedPaths(state, account.uid);
        for (const file of body.uploadedFiles ?? []) {
          const stored = state.storage.uploads.some(
            (upload) => upload.key === file.s3Key && upload.complete,
          );
          if (stored) synced.add(file.devicePath);
        }
        state.deviceSync.completed.push({
          uid: account.uid,
          uploadedFiles: body.uploadedFiles ?? [],
          failedFiles: body.failedFiles ?? [],
        });
        sendJson(response, 200, { ok: true });
      },
    },
    {
      method: "GET",
      path: "/__device-sync",
      handle({ response }) {
        sendJson(response, 200, {
          completed: state.deviceSync.completed,
          synced: Object.fromEntries(
            [...state.deviceSync.synced].map(([uid, paths]) => [uid, [...paths]]),
          ),
        });
      },
    },
  ];
}
