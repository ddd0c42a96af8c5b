// The tests' handle on the stand-ins: script the next answers of a route, read what arrived,
// read a sign-in code, mint a sign-in token, start over.
import { sendJson } from "../http.mjs";
import { accountFor, issueCustomToken } from "../state.mjs";

export default function controlRoutes(state) {
  return [
    {
      // Body: {"route": "GET /api/v1/users/current/profile", "answers": [{"status": 401},
      // {"status": 400, "body": {"error": "…", "ttl": 30}}, {"drop": true},
      // {"delayMs": 5000, "passThrough": true}, {"hold": true, "passThrough": true}]}. Each request of
      // the route takes the next answer; when none is left the route answers normally.
      method: "POST",
      path: "/__script",
      handle({ response, body }) {
        if (typeof body?.route !== "string" || !Array.isArray(body.answers)) {
          return sendJson(response, 400, { error: "expected {route, answers}" });
        }
        const queue = state.scripts.get(body.route) ?? [];
        state.scripts.set(body.route, [...queue, ...body.answers]);
        sendJson(response, 200, { queued: state.scripts.get(body.route).length });
      },
    },
    {
      // Scripted answers with `hold` wait here: how many do, and letting them all go on.
      method: "GET",
      path: "/__script/held",
      handle({ response }) {
        sendJson(response, 200, { held: state.held.length });
      },
    },
    {
      method: "POST",
      path: "/__script/release",
      handle({ response }) {
        const held = state.held.splice(0);
        for (const release of held) release();
        sendJson(response, 200, { released: held.length });
      },
    },
    {
      method: "GET",
      path: "/__requests",
      handle({ response }) {
        sendJson(response, 200, state.requests);
      },
    },
    {
      method: "GET",
      path: "/__code",
      handle({ response, url }) {
        const code = state.codes.get(url.searchParams.get("email") ?? "");
        sendJson(response, code ? 200 : 404, code ? { code } : { error: "no code" });
      },
    },
    {
      method: "POST",
      path: "/__custom-token",
      handle({ response, body }) {
        const account = accountFor(state, body?.email ?? "desktop.user@example.com");
        sendJson(response, 200, { token: issueCustomToken(state, account.uid), uid: account.uid });
      },
    },
    {
      method: "POST",
      path: "/__reset",
      handle({ response }) {
        state.scripts.clear();
        for (const release of state.held.splice(0)) release();
        state.requests.length = 0;
        state.recordings.clear();
        state.storage.script.length = 0;
        state.storage.uploads.length = 0;
        state.deviceSync.sessions.clear();
        state.deviceSync.synced.clear();
        state.deviceSync.completed.length = 0;
        for (const reset of state.resetHooks) reset();
        sendJson(response, 200, {});
      },
    },
  ];
}
