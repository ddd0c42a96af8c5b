#!/usr/bin/env node
// Local stand-ins for the services outside the app: the backend API, the identity service,
// analytics, the release host, object storage and streaming speech-to-text, in one process
// on 127.0.0.1.
// Start: node tests/fakes/server.mjs [--port N] (or FAKES_PORT); port 0 picks a free one. The first line printed is "[fakes] listening on <origin>".
// Each route family lives in routes/; a later family is one more file in the list below.
import { createServer } from "node:http";
import { allowAnyOrigin, parseBody, readBody, sendJson } from "./http.mjs";
import accountRoutes from "./routes/account.mjs";
import askRoutes from "./routes/ask.mjs";
import actionItemRoutes from "./routes/action-items.mjs";
import analyticsRoutes from "./routes/analytics.mjs";
import authRoutes from "./routes/auth.mjs";
import controlRoutes from "./routes/control.mjs";
import developerRoutes from "./routes/developer.mjs";
import integrationRoutes from "./routes/integrations.mjs";
import organizationRoutes from "./routes/organization.mjs";
import deviceRoutes from "./routes/devices.mjs";
import identityRoutes from "./routes/identity.mjs";
import mindMapRecordingRoutes from "./routes/mind-map-recordings.mjs";
import objectStorageRoutes from "./routes/object-storage.mjs";
import processingRoutes from "./routes/processing.mjs";
import recordingRoutes from "./routes/recordings.mjs";
import recordingActionRoutes from "./routes/recording-actions.mjs";
import recordingListRoutes from "./routes/recording-list.mjs";
import tagRoutes from "./routes/tags.mjs";
import searchRoutes from "./routes/search.mjs";
import calendarRoutes from "./routes/calendar.mjs";
import chatRoutes from "./routes/chat.mjs";
import profileRoutes from "./routes/profile.mjs";
import libraryControlRoutes from "./routes/library-control.mjs";
import recordingDetailRoutes from "./routes/recording-details.mjs";
import settingsRoutes from "./routes/settings.mjs";
import shareRoutes from "./routes/share.mjs";
import summarizeRoutes from "./routes/summarize.mjs";
import recycleBinRoutes from "./routes/recycle-bin.mjs";
import releaseRoutes from "./routes/releases.mjs";
import summaryRoutes from "./routes/summaries.mjs";
import storageDownloadRoutes from "./routes/storage-downloads.mjs";
import speechRoutes, { attachSpeechToText } from "./routes/speech.mjs";
import speakerRoutes from "./routes/speakers.mjs";
import transcriptEditRoutes from "./routes/transcript-edit.mjs";
import { createState } from "./state.mjs";

/** @typedef {{ method: string, path: string | RegExp, streamsBody?: boolean, handle(context: any): unknown }} Route */
/** @type {Array<(state: any, context: { origin(): string }) => Route[]>} */
const FAMILIES = [
  identityRoutes,
  authRoutes,
  // Before the account's routes: it answers the organisation a test gives.
  organizationRoutes,
  accountRoutes,
  analyticsRoutes,
  releaseRoutes,
  // Before every other recording route: it answers its own ids only.
  mindMapRecordingRoutes,
  recordingDetailRoutes,
  recordingActionRoutes,
  recordingRoutes,
  recordingListRoutes,
  tagRoutes,
  searchRoutes,
  calendarRoutes,
  libraryControlRoutes,
  summarizeRoutes,
  settingsRoutes,
  summaryRoutes,
  objectStorageRoutes,
  storageDownloadRoutes,
  speechRoutes,
  deviceRoutes,
  controlRoutes,
  askRoutes,
  processingRoutes,
  recycleBinRoutes,
  actionItemRoutes,
  developerRoutes,
  shareRoutes,
  chatRoutes,
  profileRoutes,
  integrationRoutes,
  transcriptEditRoutes,
  speakerRoutes,
];

function portArgument() {
  const at = process.argv.indexOf("--port");
  const text = at >= 0 ? process.argv[at + 1] : process.env.FAKES_PORT;
  const port = Number(text ?? 8787);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`[fakes] not a port: ${text}`);
    process.exit(2);
  }
  return port;
}

const state = createState();
let origin = "";
const routes = FAMILIES.flatMap((family) => family(state, { origin: () => origin }));

function findRoute(method, path) {
  return routes.find(
    (route) =>
      route.method === method &&
      (typeof route.path === "string" ? route.path === path : route.path.test(path)),
  );
}

// A scripted answer replaces the route's own for one request; one with `delayMs` waits
// first, one with `hold` until the test releases it, and with `passThrough` then lets the
// route answer as usual.
async function playScript(key, request, response) {
  const queue = state.scripts.get(key);
  const answer = queue?.shift();
  if (!answer) return false;
  if (answer.hold) await new Promise((done) => state.held.push(() => done(undefined)));
  if (answer.delayMs) await new Promise((done) => setTimeout(done, answer.delayMs));
  if (answer.passThrough) return false;
  if (answer.drop) {
    request.socket.destroy();
  } else {
    sendJson(response, answer.status ?? 200, answer.body);
  }
  return true;
}

const server = createServer(async (request, response) => {
  allowAnyOrigin(request, response);
  if (request.method === "OPTIONS") {
    response.writeHead(204);
    response.end();
    return;
  }
  const url = new URL(request.url ?? "/", origin);
  const key = `${request.method} ${url.pathname}`;
  try {
    // Uploads are streamed by their route, never held whole.
    const streaming = findRoute(request.method, url.pathname);
    if (streaming?.streamsBody) {
      state.requests.push({
        method: request.method,
        path: url.pathname,
        query: url.search,
        authorization: null,
        body: null,
      });
      return await streaming.handle({ request, response, url });
    }
    const body = parseBody(request, await readBody(request));
    if (!url.pathname.startsWith("/__")) {
      state.requests.push({
        method: request.method,
        path: url.pathname,
        query: url.search,
        authorization: request.headers.authorization ?? null,
        body,
      });
    }
    if (await playScript(key, request, response)) return;
    const route = findRoute(request.method, url.pathname);
    if (!route) return sendJson(response, 404, { error: `No route ${key}` });
    await route.handle({ request, response, body, url });
  } catch (error) {
    console.error(`[fakes] ${key} failed:`, error);
    if (!response.headersSent) sendJson(response, 500, { error: "stand-in failure" });
  }
});

// A taken port is the one failure a person starting the stand-ins meets: one line, no stack.
server.on("error", (/** @type {NodeJS.ErrnoException & { port?: number }} */ error) => {
  const taken = error.code === "EADDRINUSE";
  console.error(
    taken
      ? `[fakes] port ${error.port} on 127.0.0.1 is taken (stand-ins of an earlier run?); stop them or set FAKES_PORT to a free port`
      : `[fakes] cannot listen: ${error.message}`,
  );
  process.exit(2);
});

attachSpeechToText(server, state);

server.listen(portArgument(), "127.0.0.1", () => {
  const address = /** @type {import("node:net").AddressInfo} */ (server.address());
  origin = `http://127.0.0.1:${address.port}`;
  console.log(`[fakes] listening on ${origin}`);
});

for (const signal of ["SIGINT", "SIGTERM"]) {
  process.on(signal, () => server.close(() => process.exit(0)));
}
