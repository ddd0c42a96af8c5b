// The backend's task-manager broker: statuses, the authorisation flow with a backend-shaped
// state, the code exchange, exports, ClickUp's workspace tree, and each provider's authorise
// page, which sends the browser straight back to the redirect address with a code.
// PUT /__integrations {connected: {todoist: true}, redirectUri, clickup: {workspaces, spaces}}
// scripts it; GET /__integrations tells what was exchanged and exported.
import { randomId } from "../tokens.mjs";
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";

const PROVIDERS = ["todoist", "ticktick", "clickup", "linear"];
const BASE = /^\/api\/v2\/integrations\/(todoist|ticktick|clickup|linear)\/([a-z-]+)$/;
const AUTHORIZE = /^\/integrations-provider\/(todoist|ticktick|clickup|linear)\/authorize$/;

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

const base64url = (text) => Buffer.from(text).toString("base64url");

export default function integrationRoutes(state, { origin }) {
  let connected = new Set();
  let redirectUri = null;
  let clickup = { workspaces: [], spaces: {}, lists: {} };
  /** state → provider, for states this backend issued and nobody has exchanged. */
  let issued = new Map();
  let exchanges = [];
  let exports = [];
  let defaultLists = [];

  const account = (provider) => ({
    id: `${provider}-account`,
    display_name: "Stand-in User",
    email: "user@example.com",
  });

  /** @type {Record<string, (context: any, provider: string) => void>} */
  const actions = {
    "GET status": ({ response }, provider) =>
      sendJson(response, 200, {
        connected: connected.has(provider),
        accounts: connected.has(provider) ? [account(provider)] : [],
      }),
    "GET oauth-state": ({ response, url }, provider) => {
      const platform = url.searchParams.get("platform");
      const payload = { provider, platform, origin: url.searchParams.get("origin") };
      const issuedState = `${base64url(JSON.stringify(payload))}.${randomId(16)}`;
      issued.set(issuedState, provider);
      sendJson(response, 200, {
        state: issuedState,
        client_id: `${provider}-client`,
        scope: provider === "clickup" ? undefined : "data:read_write",
        redirect_uri: redirectUri ?? undefined,
      });
    },
    "POST exchange-code": ({ response, body }, provider) => {
      exchanges.push({
        provider,
        code: body?.code,
        state: body?.state,
        redirect_uri: body?.redirect_uri,
      });
      if (issued.get(body?.state) !== provider || typeof body?.code !== "string") {
        return sendJson(response, 400, { error: "Invalid or expired state" });
      }
      issued.delete(body.state);
      connected.add(provider);
      sendJson(response, 200, { success: true });
    },
    "DELETE disconnect": ({ response }, provider) => {
      connected.delete(provider);
      sendJson(response, 200, { success: true });
    },
    "POST export": ({ response, body }, provider) => {
      if (!connected.has(provider)) return sendJson(response, 400, { error: "Not connected" });
      exports.push({ provider, ids: body?.action_item_ids ?? [] });
      sendJson(response, 200, { success: true });
    },
    "GET workspaces": ({ response }) => sendJson(response, 200, { workspaces: clickup.workspaces }),
    "GET spaces": ({ response, url }) =>
      sendJson(response, 200, {
        spaces: clickup.spaces[url.searchParams.get("workspace_id")] ?? [],
      }),
    "GET lists": ({ response, url }) =>
      sendJson(response, 200, { lists: clickup.lists[url.searchParams.get("space_id")] ?? [] }),
    "PUT default-list": ({ response, body }) => {
      defaultLists.push(body);
      sendJson(response, 200, { success: true });
    },
  };

  return [
    {
      method: "PUT",
      path: "/__integrations",
      handle({ response, body }) {
        connected = new Set(PROVIDERS.filter((provider) => body?.connected?.[provider]));
        redirectUri = typeof body?.redirectUri === "string" ? body.redirectUri : null;
        clickup = { workspaces: [], spaces: {}, lists: {}, ...body?.clickup };
        issued = new Map();
        exchanges = [];
        exports = [];
        defaultLists = [];
        sendJson(response, 200, {});
      },
    },
    {
      method: "GET",
      path: "/__integrations",
      handle({ response }) {
        sendJson(response, 200, {
          connected: [...connected],
          issued: [...issued.keys()],
          exchanges,
          exports,
          defaultLists,
        });
      },
    },
    ...["GET", "POST", "PUT", "DELETE"].map((method) => ({
      method,
      path: BASE,
      handle(context) {
        const [, provider, action] = BASE.exec(context.url.pathname) ?? [];
        const run = actions[`${method} ${action}`];
        if (!run) return sendJson(context.response, 404, { error: "Not found" });
        if (!signedIn(state, context.request, context.response)) return;
        run(context, String(provider));
      },
    })),
    {
      method: "GET",
      path: AUTHORIZE,
      handle({ response, url }) {
        const back = url.searchParams.get("redirect_uri") ?? redirectUri;
        const issuedState = url.searchParams.get("state");
        if (!back || !issuedState)
          return sendJson(response, 400, { error: "redirect_uri and state required" });
        const target = new URL(back, origin());
        target.searchParams.set("code", `code-${randomId(6)}`);
        target.searchParams.set("state", issuedState);
        response.writeHead(302, { Location: target.toString() });
        response.end();
      },
    },
  ];
}
