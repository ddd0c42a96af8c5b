// The backend's action items: the grouped list, create, edit, complete, delete and labels.
// Tests fill the list with PUT /__action-items {groups: [{id, subtasks: [...]}]}; a created item
// without a parentId starts a group of its own. Failures are scripted with /__script.
import { randomId } from "../tokens.mjs";
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";

const BASE = "/api/v1/global-action-items";
const ITEM = new RegExp(`^${BASE}/(?!labels(?:/|$)|hierarchy$|search$)([^/]+)$`);

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

export default function actionItemRoutes(state) {
  /** @type {Array<{ id: string, subtasks: Array<Record<string, any>> }>} */
  let groups = [];
  /** @type {Array<{ id: string, label: string, color: string }>} */
  let labels = [];

  const find = (id) => groups.flatMap((group) => group.subtasks).find((item) => item.id === id);
  const idIn = (url, at) => decodeURIComponent(url.pathname.split("/")[at]);

  /** Answers the item, or a 404 when there is none with that id. */
  function withItem(request, response, url, change) {
    if (!signedIn(state, request, response)) return;
    const item = find(idIn(url, 4));
    if (!item) return sendJson(response, 404, { error: "Action item not found" });
    change(item);
    item.updatedAt = new Date().toISOString();
    sendJson(response, 200, { data: item });
  }

  return [
    {
      method: "PUT",
      path: "/__action-items",
      handle({ response, body }) {
        if (!Array.isArray(body?.groups))
          return sendJson(response, 400, { error: "expected {groups}" });
        groups = structuredClone(body.groups);
        labels = Array.isArray(body.labels) ? structuredClone(body.labels) : [];
        sendJson(response, 200, { groups: groups.length });
      },
    },
    {
      method: "GET",
      path: `${BASE}/hierarchy`,
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const status = url.searchParams.get("status");
        const recordingId = url.searchParams.get("recordingId");
        const data = groups
          .map((group) => ({
            ...group,
            subtasks: group.subtasks.filter(
              (item) =>
                (!status || item.status === status) &&
                (!recordingId || item.recordingId === recordingId),
            ),
          }))
          .filter((group) => group.subtasks.length > 0);
        sendJson(response, 200, { data });
      },
    },
    {
      method: "GET",
      path: `${BASE}/search`,
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const text = (url.searchParams.get("query") ?? "").toLowerCase();
        const data = groups
          .flatMap((group) => group.subtasks)
          .filter((item) =>
            String(item.title ?? "")
              .toLowerCase()
              .includes(text),
          );
        sendJson(response, 200, { data });
      },
    },
    {
      method: "POST",
      path: BASE,
      handle({ request, response, body }) {
        if (!signedIn(state, request, response)) return;
        if (typeof body?.title !== "string" || body.title.trim() === "") {
          return sendJson(response, 400, { error: "title is required" });
        }
        const now = new Date().toISOString();
        const item = {
          ...body,
          id: `ai-${randomId(8)}`,
          status: "TODO",
          isCompleted: false,
          completedAt: null,
          createdAt: now,
          updatedAt: now,
        };
        const group = groups.find((entry) => entry.id === body.parentId);
        if (group) group.subtasks.unshift(item);
        else groups.unshift({ id: `group-${randomId(8)}`, subtasks: [item] });
        sendJson(response, 201, { data: item });
      },
    },
    {
      method: "PATCH",
      path: new RegExp(`^${BASE}/[^/]+/complete$`),
      handle({ request, response, url }) {
        withItem(request, response, url, (item) => {
          Object.assign(item, {
            status: "COMPLETED",
            isCompleted: true,
            completedAt: new Date().toISOString(),
          });
        });
      },
    },
    {
      method: "PATCH",
      path: ITEM,
      handle({ request, response, url, body }) {
        withItem(request, response, url, (item) => {
          const { label_id: labelId, status, ...rest } = body ?? {};
          Object.assign(item, rest);
          if (labelId) item.labelId = labelId;
          if (status === "TODO")
            Object.assign(item, { status, isCompleted: false, completedAt: null });
        });
      },
    },
    {
      method: "DELETE",
      path: ITEM,
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const id = idIn(url, 4);
        if (!find(id)) return sendJson(response, 404, { error: "Action item not found" });
        groups = groups
          .map((group) => ({ ...group, subtasks: group.subtasks.filter((item) => item.id !== id) }))
          .filter((group) => group.subtasks.length > 0);
        sendJson(response, 200, { success: true });
      },
    },
    {
      method: "GET",
      path: `${BASE}/labels`,
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const text = (url.searchParams.get("query") ?? "").toLowerCase();
        const limit = Number(url.searchParams.get("limit") ?? 10);
        const data = labels.filter((entry) => entry.label.toLowerCase().includes(text));
        sendJson(response, 200, { data: data.slice(0, limit) });
      },
    },
    {
      method: "POST",
      path: `${BASE}/labels/create`,
      handle({ request, response, body }) {
        if (!signedIn(state, request, response)) return;
        if (typeof body?.label !== "string" || body.label === "") {
          return sendJson(response, 400, { error: "label is required" });
        }
        const label = {
          id: `label-${randomId(6)}`,
          label: body.label,
          color: body.color ?? "gray",
        };
        labels.push(label);
        sendJson(response, 201, { data: label });
      },
    },
    {
      method: "POST",
      path: new RegExp(`^${BASE}/[^/]+/labels$`),
      handle({ request, response, url, body }) {
        withItem(request, response, url, (item) => {
          item.labels = [...new Set([...(item.labels ?? []), String(body?.label ?? "")])];
        });
      },
    },
    {
      method: "DELETE",
      path: new RegExp(`^${BASE}/[^/]+/labels/[^/]+$`),
      handle({ request, response, url }) {
        const label = idIn(url, 6);
        withItem(request, response, url, (item) => {
          item.labels = (item.labels ?? []).filter((entry) => entry !== label);
        });
      },
    },
  ];
}
