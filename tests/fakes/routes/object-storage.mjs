// The object storage that presigned uploads go to. It streams each body through SHA-256
// (nothing is kept in memory), and can be told to answer any status, to stall after part of
// a body, to cut the connection mid-body, or to take a whole body and never answer.
import { createHash } from "node:crypto";
import { sendJson } from "../http.mjs";

/**
 * One scripted upload; each PUT takes the next, then uploads are taken normally (200).
 * {status, body}: the answer after the whole body. {stallAt: 0.5}: stop reading at that share
 * of the body and never answer. {cutAt: 0.5}: close the connection there. {hold: true}: read
 * the whole body, then never answer. {delayMs: 3000}: start reading the body that much later.
 */
function nextBehaviour(state) {
  return state.storage.script.shift() ?? {};
}

function xmlError(code, message) {
  return `<?xml version="1.0" encoding="UTF-8"?><Error><Code>${code}</Code><Message>${message}</Message></Error>`;
}

export default function objectStorageRoutes(state) {
  return [
    {
      method: "PUT",
      path: /^\/storage\/.+/,
      streamsBody: true,
      handle({ request, response, url }) {
        const signature = url.searchParams.get("X-Amz-Signature") ?? "";
        const upload = {
          key: decodeURIComponent(url.pathname.slice("/storage/".length)),
          contentType: request.headers["content-type"] ?? null,
          contentLength: Number(request.headers["content-length"] ?? -1),
          bytes: 0,
          sha256: /** @type {string | null} */ (null),
          complete: false,
          signed: state.storage.signatures.has(signature),
        };
        state.storage.uploads.push(upload);
        const behaviour = upload.signed ? nextBehaviour(state) : { status: 403 };
        const hash = createHash("sha256");
        const limit = (share) => Math.floor(upload.contentLength * share);
        let stopped = false;
        if (behaviour.delayMs) {
          request.pause();
          setTimeout(() => request.resume(), behaviour.delayMs);
        }

        request.on("data", (chunk) => {
          if (stopped) return;
          let part = chunk;
          const stopAt = behaviour.stallAt ?? behaviour.cutAt;
          if (stopAt !== undefined && upload.bytes + part.length >= limit(stopAt)) {
            part = chunk.subarray(0, Math.max(0, limit(stopAt) - upload.bytes));
            stopped = true;
          }
          upload.bytes += part.length;
          hash.update(part);
          if (!stopped) return;
          if (behaviour.cutAt !== undefined) request.socket.destroy();
          else request.pause();
        });
        request.on("end", () => {
          if (stopped) return;
          upload.complete = upload.bytes === upload.contentLength;
          upload.sha256 = hash.digest("hex");
          if (behaviour.hold) return;
          const status = behaviour.status ?? 200;
          if (status >= 200 && status < 300) {
            response.writeHead(status);
            return response.end();
          }
          const body =
            behaviour.body ??
            (status === 403
              ? xmlError(
                  "SignatureDoesNotMatch",
                  "The request signature we calculated does not match",
                )
              : xmlError("InternalError", "We encountered an internal error"));
          response.writeHead(status, { "Content-Type": "application/xml" });
          response.end(body);
        });
      },
    },
    {
      // Body: {"answers": [{"stallAt": 0.5}, {"status": 500}, ...]}.
      method: "POST",
      path: "/__storage/script",
      handle({ response, body }) {
        if (!Array.isArray(body?.answers))
          return sendJson(response, 400, { error: "expected {answers}" });
        state.storage.script.push(...body.answers);
        sendJson(response, 200, { queued: state.storage.script.length });
      },
    },
    {
      method: "GET",
      path: "/__storage/uploads",
      handle({ response }) {
        sendJson(response, 200, state.storage.uploads);
      },
    },
    {
      method: "GET",
      path: "/__recordings",
      handle({ response }) {
        sendJson(response, 200, [...state.recordings.values()]);
      },
    },
  ];
}
