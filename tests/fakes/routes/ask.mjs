// The global Ask chat over a seeded generator: 120 chats, the newest of them 500 messages
// long, answers streamed as server-sent events (scriptable through /__script with {sse}).
import { readFileSync } from "node:fs";
import { sendJson } from "../http.mjs";
import { playSse } from "../sse.mjs";
import { accountOfIdToken } from "../state.mjs";

export const ASK_CHAT_COUNT = 120;
export const LONG_CHAT_MESSAGES = 500;
const NEWEST = Date.parse("2026-03-01T12:00:00.000Z");
const TOPICS = [
  "budget review",
  "hiring plan",
  "launch checklist",
  "design critique",
  "weekly sync",
];

const payloads = JSON.parse(
  readFileSync(new URL("../../fixtures/xss/payloads.json", import.meta.url), "utf8"),
);

const chatId = (n) => `ask-${String(n).padStart(3, "0")}`;
const iso = (ms) => new Date(ms).toISOString();

function seededChats() {
  const chats = new Map();
  for (let n = 1; n <= ASK_CHAT_COUNT; n += 1) {
    const id = chatId(n);
    const last = NEWEST - n * 3_600_000;
    const count = n === 1 ? LONG_CHAT_MESSAGES : 4;
    const messages = Array.from({ length: count }, (_, i) => ({
      id: `${id}-m${String(i + 1).padStart(3, "0")}`,
      sessionId: id,
      role: i % 2 === 0 ? "user" : "assistant",
      content:
        i % 2 === 0
          ? `Question ${i / 2 + 1} about the ${TOPICS[n % TOPICS.length]}?`
          : `Answer ${(i + 1) / 2} of chat ${n}: the **${TOPICS[n % TOPICS.length]}** went well.\n\n- point one\n- point two`,
      createdAt: iso(last - (count - i) * 60_000),
      updatedAt: iso(last - (count - i) * 60_000),
      ...(i % 2 === 1 ? { metadata: { feedback: null } } : {}),
    }));
    const newest = /** @type {(typeof messages)[number]} */ (messages[count - 1]);
    chats.set(id, {
      id,
      title: `Chat ${n}: ${TOPICS[n % TOPICS.length]}`,
      createdAt: iso(last - 86_400_000),
      updatedAt: iso(last),
      lastMessageAt: iso(last),
      lastMessagePreview: newest.content.slice(0, 200),
      lastMessageRole: newest.role,
      messageCount: messages.length,
      messages,
    });
  }
  return chats;
}

const sessionOf = ({ messages: _messages, ...session }) => session;

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

// The answer the stand-in gives a question: its events, chunk by chunk.
function answerScript(origin, { sessionId, isNew, question, chunks = 12, delayMs = 40 }) {
  const hostile = /hostile/i.test(question);
  const text = hostile
    ? payloads.cases
        .map((c) => c.markdown.replaceAll("{{CANARY}}", `${origin}/canary`))
        .join("\n\n")
    : `Here is what I found about "${question}": the team agreed on the plan, and the budget is $5k.`;
  const size = Math.ceil(text.length / chunks);
  const pieces = Array.from({ length: Math.ceil(text.length / size) }, (_, i) =>
    text.slice(i * size, (i + 1) * size),
  );
  const invocation = {
    toolId: "t1",
    toolName: hostile ? "web_search" : "search_conversations",
    arguments: { query: question },
    startTime: new Date().toISOString(),
  };
  const result = hostile
    ? {
        results: [
          { title: "Bad link", url: "javascript:window.__xssFlag=1", snippet: "never opens" },
          { title: "Example", url: "https://example.com/page", snippet: "a page" },
        ],
      }
    : [
        {
          recordingId: "rec-completed",
          recordingTitle: "Weekly sync",
          recordingDate: iso(NEWEST),
          meetingSection: "We agreed.",
        },
      ];
  const messageId = `answer-${Date.now()}`;
  return {
    messageId,
    text,
    steps: [
      { event: { type: "connected" } },
      { event: { type: "session", sessionId } },
      ...(isNew
        ? [{ event: { type: "title_generated", sessionId, title: question.slice(0, 40) } }]
        : []),
      { event: { type: "tool_started", invocation } },
      {
        delayMs,
        event: {
          type: "tool_finished",
          invocation: { ...invocation, status: "completed", result },
        },
      },
      ...pieces.map((content) => ({ delayMs, event: { type: "chunk", content } })),
      { event: { type: "completed", messageId, fullText: text } },
    ],
  };
}

export default function askRoutes(state, { origin }) {
  const chats = seededChats();
  let created = 0;
  state.askStreams = [];
  const chatPath = (pattern) => new RegExp(`^/api/v1/global-chat/session/([^/]+)${pattern}$`);
  const idIn = (url, pattern) =>
    decodeURIComponent(chatPath(pattern).exec(url.pathname)?.[1] ?? "");

  return [
    {
      method: "GET",
      path: "/api/v1/global-chat/sessions",
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const limit = Number(url.searchParams.get("limit") ?? 50);
        const offset = Number(url.searchParams.get("offset") ?? 0);
        const all = [...chats.values()].sort((a, b) =>
          b.lastMessageAt.localeCompare(a.lastMessageAt),
        );
        sendJson(response, 200, {
          sessions: all.slice(offset, offset + limit).map(sessionOf),
          pagination: { total: all.length, hasMore: offset + limit < all.length },
        });
      },
    },
    {
      method: "GET",
      path: chatPath("/messages"),
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const chat = chats.get(idIn(url, "/messages"));
        if (!chat) return sendJson(response, 404, { error: "Session not found" });
        const limit = Number(url.searchParams.get("limit") ?? 200);
        sendJson(response, 200, { messages: chat.messages.slice(-limit) });
      },
    },
    {
      method: "POST",
      path: chatPath("/rename"),
      handle({ request, response, url, body }) {
        if (!signedIn(state, request, response)) return;
        const chat = chats.get(idIn(url, "/rename"));
        if (!chat) return sendJson(response, 404, { error: "Session not found" });
        chat.title = String(body?.title ?? "");
        sendJson(response, 200, { success: true });
      },
    },
    {
      method: "DELETE",
      path: chatPath(""),
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const deleted = chats.delete(idIn(url, ""));
        sendJson(
          response,
          deleted ? 200 : 404,
          deleted ? { success: true } : { error: "Session not found" },
        );
      },
    },
    {
      method: "POST",
      path: /^\/api\/v1\/global-chat\/message\/[^/]+\/feedback$/,
      handle({ request, response }) {
        if (!signedIn(state, request, response)) return;
        sendJson(response, 200, { success: true });
      },
    },
    {
      method: "POST",
      path: "/api/v1/global-chat/message/stream",
      async handle({ request, response, body }) {
        if (!signedIn(state, request, response)) return;
        const record = { sessionId: body?.sessionId ?? null, closedEarly: false, ended: false };
        state.askStreams.push(record);
        const onClose = ({ early }) => {
          record.closedEarly = early;
          record.ended = true;
        };
        // A scripted body (see sse.mjs) replaces the generated answer for one request.
        const scripted = state.scripts.get("SSE POST /api/v1/global-chat/message/stream")?.shift();
        if (scripted?.sse) return playSse(scripted.sse, request, response, onClose);

        const question = String(body?.message ?? "");
        const isNew = !body?.sessionId;
        const id = isNew ? `ask-new-${++created}` : String(body.sessionId);
        const chat = chats.get(id) ?? {
          id,
          title: "New Chat",
          createdAt: iso(Date.now()),
          messages: [],
        };
        chats.set(id, chat);
        const answer = answerScript(origin(), {
          sessionId: id,
          isNew,
          question,
          ...(scripted?.answer ?? {}),
        });
        const now = iso(Date.now());
        if (isNew) chat.title = question.slice(0, 40);
        chat.messages.push(
          { id: `q-${Date.now()}`, sessionId: id, role: "user", content: question, createdAt: now },
          {
            id: answer.messageId,
            sessionId: id,
            role: "assistant",
            content: answer.text,
            createdAt: now,
          },
        );
        Object.assign(chat, {
          updatedAt: now,
          lastMessageAt: now,
          lastMessagePreview: answer.text.slice(0, 200),
          lastMessageRole: "assistant",
          messageCount: chat.messages.length,
        });
        await playSse({ steps: answer.steps, end: "end" }, request, response, onClose);
      },
    },
    {
      // Every answer stream opened so far, and whether the client closed it before its end.
      method: "GET",
      path: "/__ask/streams",
      handle({ response }) {
        sendJson(response, 200, state.askStreams);
      },
    },
  ];
}
