// The user's settings, the summary configuration and custom templates, per account.
import { randomBytes } from "node:crypto";
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

const DEFAULT_SETTINGS = {
  autoTranscription: true,
  conversationLanguage: "en",
  autoTagGeneration: true,
};

export const SUMMARY_CONFIG = {
  version: "2.3.0",
  models: [
    {
      model_id: "gemini3FlashPreview",
      title: "Gemini 3 Flash",
      description: "Fast and efficient",
      chip_text: "New",
    },
    { model_id: "claudeSonnet", title: "Claude Sonnet", description: "Careful long summaries" },
  ],
  themes: [
    { theme_id: "auto_detect", title: "Auto detect", description: "Adaptive structure" },
    {
      theme_id: "meeting_note",
      title: "Meeting note",
      description: "Structured format · Action items",
    },
    { theme_id: "call_note", title: "Call note", description: "Brief summary · Key points" },
  ],
  languages: [
    { code: "en", name: "English" },
    { code: "fr", name: "French" },
    { code: "de", name: "German" },
  ],
};

export default function settingsRoutes(state) {
  state.userSettings = new Map(); // uid → settings
  state.customTemplates = new Map(); // uid → Map(id → template)
  const settingsOf = (uid) => {
    if (!state.userSettings.has(uid)) state.userSettings.set(uid, { ...DEFAULT_SETTINGS });
    return state.userSettings.get(uid);
  };
  const templatesOf = (uid) => {
    if (!state.customTemplates.has(uid)) state.customTemplates.set(uid, new Map());
    return state.customTemplates.get(uid);
  };
  const TEMPLATE = /^\/api\/v1\/custom-templates\/[^/]+$/;
  const templateId = (url) => decodeURIComponent(url.pathname.split("/").pop());
  return [
    {
      method: "GET",
      path: "/api/v1/settings",
      handle({ request, response }) {
        const account = signedIn(state, request, response);
        if (account) sendJson(response, 200, { settings: settingsOf(account.uid) });
      },
    },
    {
      method: "PATCH",
      path: /^\/api\/v1\/settings\/[^/]+$/,
      handle({ request, response, url, body }) {
        const account = signedIn(state, request, response);
        if (!account) return;
        if (!body || !("value" in body))
          return sendJson(response, 400, { error: "value is required" });
        const settings = settingsOf(account.uid);
        settings[decodeURIComponent(url.pathname.split("/").pop())] = body.value;
        sendJson(response, 200, { settings });
      },
    },
    {
      method: "PUT",
      path: "/api/v1/settings",
      handle({ request, response, body }) {
        const account = signedIn(state, request, response);
        if (!account) return;
        if (typeof body !== "object" || body === null)
          return sendJson(response, 400, { error: "expected a map" });
        sendJson(response, 200, { settings: Object.assign(settingsOf(account.uid), body) });
      },
    },
    {
      method: "GET",
      path: "/api/v1/configs",
      handle({ request, response }) {
        if (signedIn(state, request, response)) sendJson(response, 200, SUMMARY_CONFIG);
      },
    },
    {
      method: "GET",
      path: "/api/v1/custom-templates",
      handle({ request, response }) {
        const account = signedIn(state, request, response);
        if (account) sendJson(response, 200, { data: [...templatesOf(account.uid).values()] });
      },
    },
    {
      method: "POST",
      path: "/api/v1/custom-templates",
      handle({ request, response, body }) {
        const account = signedIn(state, request, response);
        if (!account) return;
        if (typeof body?.name !== "string" || body.name.trim() === "") {
          return sendJson(response, 400, { error: "name is required" });
        }
        const id = `tpl-${randomBytes(4).toString("hex")}`;
        const template = { ...body, id, theme_id: `custom:${id}` };
        templatesOf(account.uid).set(id, template);
        sendJson(response, 201, { data: template });
      },
    },
    {
      method: "PATCH",
      path: TEMPLATE,
      handle({ request, response, url, body }) {
        const account = signedIn(state, request, response);
        if (!account) return;
        const templates = templatesOf(account.uid);
        const found = templates.get(templateId(url));
        if (!found) return sendJson(response, 404, { error: "Template not found" });
        const updated = { ...found, ...body, id: found.id };
        templates.set(found.id, updated);
        sendJson(response, 200, { data: updated });
      },
    },
    {
      method: "DELETE",
      path: TEMPLATE,
      handle({ request, response, url }) {
        const account = signedIn(state, request, response);
        if (!account) return;
        const deleted = templatesOf(account.uid).delete(templateId(url));
        sendJson(
          response,
          deleted ? 200 : 404,
          deleted ? { success: true } : { error: "Template not found" },
        );
      },
    },
  ];
}
