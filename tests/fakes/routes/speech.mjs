// The streaming speech-to-text stand-in: a WebSocket at /v1/listen that takes the key as
// the second of the subprotocols "token", <key>, records what each connection sent, and
// plays scripted results, errors and closes.
//
// Control: POST /__speech/script {"reject": 401} or {"steps": [{"afterFrames": 20, "send": {…}},
// {"close": 1011}, {"drop": true}]} scripts the next connection (each connection takes the
// next script; none left: it only listens). GET /__speech/connections lists the connections.
// POST /__speech/send {"connection": 0, "message": {…}} and /__speech/close {"connection": 0,
// "code": 1006} act on an open one.
import { sendJson } from "../http.mjs";
import { acceptUpgrade, refuseUpgrade } from "../websocket.mjs";

const PATH = "/v1/listen";
const MAX_FRAMES_KEPT = 20000;

function speechState(state) {
  state.speech ??= { connections: [], scripts: [], live: [] };
  return state.speech;
}

function runSteps(record, connection, steps) {
  const pending = [...steps];
  const advance = () => {
    while (pending.length > 0 && !connection.closed) {
      const step = pending[0];
      if ((step.afterFrames ?? 0) > record.frames.length) return;
      pending.shift();
      if (step.send !== undefined) connection.sendText(JSON.stringify(step.send));
      if (step.raw !== undefined) connection.sendText(step.raw);
      if (step.close !== undefined) connection.close(step.close);
      if (step.drop) connection.drop();
    }
  };
  connection.on("binary", advance);
  advance();
}

/** Answers WebSocket upgrades on the stand-ins' server. */
export function attachSpeechToText(server, state) {
  const speech = speechState(state);
  server.on("upgrade", (request, socket) => {
    const url = new URL(request.url ?? "/", "http://stand-in");
    if (url.pathname !== PATH) return refuseUpgrade(socket, 404);
    const protocols = (request.headers["sec-websocket-protocol"] ?? "")
      .split(",")
      .map((entry) => entry.trim())
      .filter(Boolean);
    const script = speech.scripts.shift() ?? {};
    const record = {
      id: speech.connections.length,
      query: Object.fromEntries(url.searchParams),
      queryText: url.search,
      protocols,
      /** @type {Array<{ length: number, head: string }>} */
      frames: [],
      bytes: 0,
      /** @type {string[]} */
      texts: [],
      closeCode: null,
      refused: null,
    };
    speech.connections.push(record);
    const refusal = protocols[0] !== "token" || !protocols[1] ? 401 : script.reject;
    if (refusal) {
      record.refused = refusal;
      return refuseUpgrade(socket, refusal);
    }
    const connection = acceptUpgrade(request, socket, "token");
    speech.live[record.id] = connection;
    connection.on("binary", (data) => {
      record.bytes += data.length;
      // Enough to tell chunks apart and check their order.
      if (record.frames.length < MAX_FRAMES_KEPT) {
        record.frames.push({ length: data.length, head: data.subarray(0, 8).toString("hex") });
      }
    });
    connection.on("text", (text) => record.texts.push(text));
    connection.on("close", (code) => {
      record.closeCode = code;
      delete speech.live[record.id];
    });
    runSteps(record, connection, script.steps ?? []);
  });
}

export default function speechRoutes(state) {
  const speech = speechState(state);
  const live = (body, response) => {
    const connection = speech.live[body?.connection];
    if (!connection) sendJson(response, 404, { error: "no such open connection" });
    return connection;
  };
  return [
    {
      method: "POST",
      path: "/__speech/script",
      handle({ response, body }) {
        speech.scripts.push(body ?? {});
        sendJson(response, 200, { queued: speech.scripts.length });
      },
    },
    {
      method: "GET",
      path: "/__speech/connections",
      handle({ response }) {
        sendJson(response, 200, speech.connections);
      },
    },
    {
      method: "POST",
      path: "/__speech/send",
      handle({ response, body }) {
        const connection = live(body, response);
        if (!connection) return;
        connection.sendText(
          typeof body.message === "string" ? body.message : JSON.stringify(body.message),
        );
        sendJson(response, 200, {});
      },
    },
    {
      method: "POST",
      path: "/__speech/close",
      handle({ response, body }) {
        const connection = live(body, response);
        if (!connection) return;
        if (body.code === 1006) connection.drop();
        else connection.close(body.code ?? 1000);
        sendJson(response, 200, {});
      },
    },
    {
      method: "POST",
      path: "/__speech/reset",
      handle({ response }) {
        for (const connection of Object.values(speech.live)) connection.drop();
        speech.connections.length = 0;
        speech.scripts.length = 0;
        sendJson(response, 200, {});
      },
    },
  ];
}
