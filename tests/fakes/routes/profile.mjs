// The user's profile memory: every save and every import adds a version. Failures are
// scripted the usual way (/__script with the route's "METHOD /path").
import { sendJson } from "../http.mjs";

const BASE = "/api/v1/users/current/user-profile";
const VERSION = /^\/api\/v1\/users\/current\/user-profile\/versions\/([^/]+)$/;

export default function profileRoutes(state) {
  const fresh = () => ({ versions: [], imports: [] });
  state.profileMemory = fresh();
  state.resetHooks.push(() => {
    state.profileMemory = fresh();
  });
  const add = (profile, source) => {
    const { versions } = state.profileMemory;
    const entry = {
      version: versions.length + 1,
      profile,
      source,
      createdAt: new Date().toISOString(),
    };
    versions.push(entry);
    return entry;
  };
  const current = () => state.profileMemory.versions.at(-1);

  return [
    {
      method: "GET",
      path: BASE,
      handle({ response }) {
        const latest = current();
        sendJson(response, 200, {
          profile: latest?.profile ?? null,
          version: latest?.version ?? null,
        });
      },
    },
    {
      method: "PUT",
      path: BASE,
      handle({ response, body }) {
        if (typeof body?.profile !== "string")
          return sendJson(response, 400, { message: "profile must be text" });
        const entry = add(body.profile, "manual");
        sendJson(response, 200, { profile: entry.profile, version: entry.version });
      },
    },
    {
      method: "GET",
      path: `${BASE}/versions`,
      handle({ response }) {
        const latest = current()?.version;
        sendJson(response, 200, {
          versions: state.profileMemory.versions.map(({ version, createdAt, source }) => ({
            version,
            createdAt,
            source,
            isCurrent: version === latest,
          })),
        });
      },
    },
    {
      method: "GET",
      path: VERSION,
      handle({ response, url }) {
        const wanted = Number(decodeURIComponent(VERSION.exec(url.pathname)?.[1] ?? ""));
        const entry = state.profileMemory.versions.find((v) => v.version === wanted);
        if (!entry) return sendJson(response, 404, { message: "Version not found" });
        sendJson(response, 200, entry);
      },
    },
    {
      method: "POST",
      path: `${BASE}/import-chatgpt-memory`,
      handle({ response, body }) {
        const text = typeof body?.importedMemory === "string" ? body.importedMemory.trim() : "";
        if (!text) return sendJson(response, 400, { message: "importedMemory is required" });
        state.profileMemory.imports.push(text);
        const entry = add(text, "ai_generation");
        sendJson(response, 200, { success: true, version: entry.version });
      },
    },
    {
      method: "GET",
      path: "/__profile-memory",
      handle({ response }) {
        sendJson(response, 200, state.profileMemory);
      },
    },
  ];
}
