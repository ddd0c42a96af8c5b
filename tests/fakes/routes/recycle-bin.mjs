// The backend's recycle bin. Tests fill it with PUT /__recycle-bin {items: [...]} (each item as
// the backend lists it: id, original_id, name, deleted_at, duration, days_remaining); a restore
// puts the recording back among the recordings the stand-ins hold. Failures are scripted with
// /__script like every other route.
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

const positive = (text, fallback) => {
  const value = Number(text);
  return Number.isInteger(value) && value > 0 ? value : fallback;
};

export default function recycleBinRoutes(state) {
  /** @type {Array<Record<string, any>>} */
  let bin = [];

  function restore(account, entry) {
    bin = bin.filter((item) => item !== entry);
    state.recordings.set(entry.original_id, {
      id: entry.original_id,
      userId: account.uid,
      title: entry.name ?? "",
      duration: entry.duration ?? 0,
      createdAt: new Date().toISOString(),
    });
    return { id: entry.original_id, restored: true };
  }

  return [
    {
      method: "PUT",
      path: "/__recycle-bin",
      handle({ response, body }) {
        if (!Array.isArray(body?.items))
          return sendJson(response, 400, { error: "expected {items}" });
        bin = body.items.map((item) => ({ ...item }));
        sendJson(response, 200, { total: bin.length });
      },
    },
    {
      method: "GET",
      path: "/api/v1/recycle-bin",
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const page = positive(url.searchParams.get("page"), 1);
        const limit = positive(url.searchParams.get("limit"), 20);
        sendJson(response, 200, {
          items: bin.slice((page - 1) * limit, page * limit),
          total: bin.length,
        });
      },
    },
    {
      method: "POST",
      path: /^\/api\/v1\/recycle-bin\/recordings\/[^/]+\/restore$/,
      handle({ request, response, url }) {
        const account = signedIn(state, request, response);
        if (!account) return;
        const recordingId = decodeURIComponent(url.pathname.split("/")[5]);
        const entry = bin.find((item) => item.original_id === recordingId);
        if (!entry) return sendJson(response, 404, { error: "Not in the recycle bin" });
        sendJson(response, 200, restore(account, entry));
      },
    },
    {
      method: "POST",
      path: /^\/api\/v1\/recycle-bin\/[^/]+\/restore$/,
      handle({ request, response, url }) {
        const account = signedIn(state, request, response);
        if (!account) return;
        const id = decodeURIComponent(url.pathname.split("/")[4]);
        const entry = bin.find((item) => item.id === id);
        if (!entry) return sendJson(response, 404, { error: "Not in the recycle bin" });
        sendJson(response, 200, restore(account, entry));
      },
    },
    {
      method: "DELETE",
      path: "/api/v1/recycle-bin",
      handle({ request, response }) {
        if (!signedIn(state, request, response)) return;
        const deleted_count = bin.length;
        bin = [];
        sendJson(response, 200, { deleted_count });
      },
    },
    {
      method: "DELETE",
      path: /^\/api\/v1\/recycle-bin\/[^/]+$/,
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const id = decodeURIComponent(url.pathname.split("/").pop());
        if (!bin.some((item) => item.id === id)) {
          return sendJson(response, 404, { error: "Not in the recycle bin" });
        }
        bin = bin.filter((item) => item.id !== id);
        response.writeHead(204);
        response.end();
      },
    },
    {
      method: "POST",
      path: /^\/api\/v1\/recycle-bin\/bulk-(restore|delete)$/,
      handle({ request, response, url, body }) {
        const account = signedIn(state, request, response);
        if (!account) return;
        const ids = Array.isArray(body?.ids) ? body.ids : [];
        const chosen = bin.filter((item) => ids.includes(item.id));
        if (url.pathname.endsWith("restore")) chosen.forEach((entry) => restore(account, entry));
        else bin = bin.filter((item) => !chosen.includes(item));
        sendJson(response, 200, { count: chosen.length });
      },
    },
  ];
}
