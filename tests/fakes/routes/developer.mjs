// The backend's developer family, in snake case: personal API keys and webhooks. The secret key
// is answered once, to its creation. PUT /__developer {webhookWarning} makes the next webhook
// creations answer that warning; failures are scripted with /__script.
import { randomId } from "../tokens.mjs";
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";

const KEYS = "/api/v1/integrations/api-keys";
const HOOKS = "/api/v1/integrations/webhooks";
const ONE_KEY = new RegExp(`^${KEYS}/[^/]+$`);
const ONE_HOOK = new RegExp(`^${HOOKS}/[^/]+$`);

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

const lastSegment = (url) => decodeURIComponent(url.pathname.split("/").pop());
/** @param {Record<string, any>} key */
const publicKey = ({ secret: _secret, ...key }) => key;

export default function developerRoutes(state) {
  /** @type {Array<Record<string, any>>} */
  let keys = [];
  /** @type {Array<Record<string, any>>} */
  let hooks = [];
  let webhookWarning = null;

  return [
    {
      method: "PUT",
      path: "/__developer",
      handle({ response, body }) {
        webhookWarning = typeof body?.webhookWarning === "string" ? body.webhookWarning : null;
        if (body?.reset) {
          keys = [];
          hooks = [];
        }
        sendJson(response, 200, {});
      },
    },
    {
      method: "GET",
      path: KEYS,
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const all = url.searchParams.get("include_revoked") === "true";
        sendJson(response, 200, {
          data: keys.filter((key) => all || !key.revoked_at).map(publicKey),
        });
      },
    },
    {
      method: "POST",
      path: KEYS,
      handle({ request, response, body }) {
        if (!signedIn(state, request, response)) return;
        if (typeof body?.name !== "string" || body.name.trim() === "") {
          return sendJson(response, 400, { error: "name is required" });
        }
        const secret = `mk_live_${randomId(20)}`;
        const key = {
          id: `key-${randomId(6)}`,
          name: body.name,
          key_prefix: secret.slice(0, 12),
          created_at: new Date().toISOString(),
          secret,
        };
        keys.push(key);
        sendJson(response, 201, { data: { ...publicKey(key), key: secret } });
      },
    },
    {
      method: "DELETE",
      path: ONE_KEY,
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const key = keys.find((entry) => entry.id === lastSegment(url) && !entry.revoked_at);
        if (!key) return sendJson(response, 404, { error: "API key not found" });
        key.revoked_at = new Date().toISOString();
        response.writeHead(204);
        response.end();
      },
    },
    {
      method: "GET",
      path: HOOKS,
      handle({ request, response }) {
        if (!signedIn(state, request, response)) return;
        sendJson(response, 200, { integrations: hooks });
      },
    },
    {
      method: "POST",
      path: HOOKS,
      handle({ request, response, body }) {
        if (!signedIn(state, request, response)) return;
        if (typeof body?.webhookUrl !== "string" || body.webhookUrl === "") {
          return sendJson(response, 400, { error: "webhookUrl is required" });
        }
        const hook = {
          id: `hook-${randomId(6)}`,
          webhook_url: body.webhookUrl,
          is_enabled: body.isEnabled !== false,
        };
        hooks.push(hook);
        sendJson(response, 201, {
          integration: hook,
          ...(webhookWarning ? { warning: webhookWarning } : {}),
        });
      },
    },
    {
      method: "PUT",
      path: ONE_HOOK,
      handle({ request, response, url, body }) {
        if (!signedIn(state, request, response)) return;
        const hook = hooks.find((entry) => entry.id === lastSegment(url));
        if (!hook) return sendJson(response, 404, { error: "Webhook not found" });
        if (typeof body?.isEnabled === "boolean") hook.is_enabled = body.isEnabled;
        sendJson(response, 200, { integration: hook });
      },
    },
    {
      method: "DELETE",
      path: ONE_HOOK,
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const before = hooks.length;
        hooks = hooks.filter((entry) => entry.id !== lastSegment(url));
        if (hooks.length === before) return sendJson(response, 404, { error: "Webhook not found" });
        response.writeHead(204);
        response.end();
      },
    },
  ];
}
