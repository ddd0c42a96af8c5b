// The chat about one recording: a session per recording, its stored messages (a rewrite
// exchange among them, as the server keeps those too), suggestions, and answers streamed as
// server-sent events (scriptable through /__script with {sse} under
// "SSE POST /api/v1/chat/message/stream"). Every stream is logged with its `ephemeral` flag.
import { sendJson } from "../http.mjs";
import { playSse } from "../sse.mjs";
import { accountOfIdToken } from "../state.mjs";

const REWRITE_PHRASE = "Rewrite the summary directly";
const STARTED = Date.parse("2026-03-01T10:00:00.000Z");
const iso = (ms) => new Date(ms).toISOString();

function seededMessages(sessionId) {
  const texts = [
    ["user", "What did we decide about the launch?"],
    ["assistant", "The team agreed to **launch on Friday**."],
    [
      "user",
      `Here is my current summary:\n\n# Notes\n\nMake it short. ${REWRITE_PHRASE} — do not wrap it in a code block.`,
    ],
    ["assistant", "# Short notes\n\nLaunch Friday."],
    ["user", "Who owns the budget?"],
    ["assistant", "Dana owns the budget."],
  ];
  return texts.map(([role, content], i) => ({
    id: `${sessionId}-m${i + 1}`,
    sessionId,
    role,
    content,
    createdAt: iso(STARTED + i * 60_000),
  }));
}

function answerFor(message) {
  if (message.includes(REWRITE_PHRASE) || /^Rewrite my notes/.test(message)) {
    return "# Detailed notes\n\n- The beta ships on Friday.\n- Dana owns the budget.\n- QA signs off on Thursday.";
  }
  return `About "${message}": the team agreed on a deadline of Friday.`;
}

export default function chatRoutes(state) {
  const sessions = new Map();
  state.chatStreams = [];
  state.resetHooks.push(() => {
    sessions.clear();
    state.chatStreams.length = 0;
  });

  const signedIn = (request, response) => {
    const header = request.headers.authorization ?? "";
    const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
    if (!account) sendJson(response, 401, { error: "Unauthorized" });
    return account;
  };
  const sessionOf = (recordingId) => {
    let session = [...sessions.values()].find((s) => s.recordingId === recordingId);
    if (!session) {
      const id = `chat-${recordingId}`;
      session = {
        id,
        recordingId,
        title: null,
        createdAt: iso(STARTED),
        messages: seededMessages(id),
      };
      sessions.set(id, session);
    }
    return session;
  };
  const idIn = (url, pattern) => decodeURIComponent(pattern.exec(url.pathname)?.[1] ?? "");
  const MESSAGES = /^\/api\/v1\/chat\/session\/([^/]+)\/messages$/;
  const SESSION = /^\/api\/v1\/chat\/session\/([^/]+)$/;
  const SUGGESTIONS = /^\/api\/v1\/chat\/suggestions\/([^/]+)$/;

  return [
    {
      method: "GET",
      path: MESSAGES,
      handle({ request, response, url }) {
        if (!signedIn(request, response)) return;
        const session = sessions.get(idIn(url, MESSAGES));
        if (!session) return sendJson(response, 404, { error: "Session not found" });
        sendJson(response, 200, { messages: session.messages });
      },
    },
    {
      method: "GET",
      path: SESSION,
      handle({ request, response, url }) {
        const account = signedIn(request, response);
        if (!account) return;
        const { id, recordingId, title, createdAt } = sessionOf(idIn(url, SESSION));
        sendJson(response, 200, {
          session: { id, recordingId, title, createdAt, userId: account.uid },
        });
      },
    },
    {
      method: "GET",
      path: SUGGESTIONS,
      handle({ request, response }) {
        if (!signedIn(request, response)) return;
        sendJson(response, 200, {
          suggestions: ["What were the key decisions made?", "Who owns the budget?"],
        });
      },
    },
    {
      method: "POST",
      path: "/api/v1/chat/message/stream",
      async handle({ request, response, body }) {
        if (!signedIn(request, response)) return;
        const message = String(body?.message ?? "");
        const record = {
          recordingId: body?.recordingId ?? null,
          sessionId: body?.sessionId ?? null,
          message,
          ephemeral: body?.ephemeral === true,
          closedEarly: false,
        };
        state.chatStreams.push(record);
        const onClose = ({ early }) => {
          record.closedEarly = early;
        };
        const scripted = state.scripts.get("SSE POST /api/v1/chat/message/stream")?.shift();
        if (scripted?.sse) return playSse(scripted.sse, request, response, onClose);

        const text = answerFor(message);
        const messageId = `chat-answer-${state.chatStreams.length}`;
        if (!record.ephemeral && record.sessionId && sessions.has(record.sessionId)) {
          const now = iso(Date.now());
          sessions
            .get(record.sessionId)
            .messages.push(
              {
                id: `q-${messageId}`,
                sessionId: record.sessionId,
                role: "user",
                content: message,
                createdAt: now,
              },
              {
                id: messageId,
                sessionId: record.sessionId,
                role: "assistant",
                content: text,
                createdAt: now,
              },
            );
        }
        const pieces = text.match(/[\s\S]{1,12}/g) ?? [];
        await playSse(
          {
            steps: [
              { event: { type: "connected" } },
              ...pieces.map((content) => ({ delayMs: 30, event: { type: "chunk", content } })),
              { event: { type: "completed", messageId } },
            ],
            end: "end",
          },
          request,
          response,
          onClose,
        );
      },
    },
    {
      method: "GET",
      path: "/__chat/streams",
      handle({ response }) {
        sendJson(response, 200, state.chatStreams);
      },
    },
  ];
}
