// Recording details with summary versions in every state and shape, one whose summary is
// made of hostile Markdown, the user's app defaults, and a canary that logs every hit (a
// payload that reaches it got past the sanitiser).
import { readFileSync } from "node:fs";
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";
import { uploadedRecordingDetail } from "./processing.mjs";

const payloads = JSON.parse(
  readFileSync(new URL("../../fixtures/xss/payloads.json", import.meta.url), "utf8"),
);

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

const COMPLETED_SUMMARY = [
  "# Weekly sync",
  "**Ana** said the budget is $5k for Q3, and the growth model is $$x^2$$.",
  "## Decisions",
  "- Ship the beta on Friday\n- Keep the [design notes](https://example.com/notes)",
  "- [ ] Send the recap to Ana\n- [x] Book the room",
].join("\n\n");

const ACTION_ITEMS = [
  {
    id: "plan",
    title: "Prepare the launch",
    description: "Everything for Friday",
    children: [
      {
        title: "Email the partners",
        type: "task",
        payload: { email: { subject: "Beta", body: "Hi all,\nthe beta ships Friday." } },
      },
      {
        title: "Remind Bo about the room",
        actionType: "create_reminder",
        dueDate: "2024-03-01 14:05:00",
      },
    ],
  },
  {
    id: "solo",
    task: "Message the design channel",
    payload: { message: { body: "Notes are up" } },
  },
];

const version = (id, updatedAt, fields) => ({
  summarizationId: id,
  createdAt: updatedAt,
  updatedAt,
  settings: { themeId: "auto_detect" },
  ...fields,
});

function recordings(origin) {
  const canary = `${origin}/canary`;
  const hostile = payloads.cases
    .map((c) => c.markdown.replaceAll("{{CANARY}}", canary))
    .join("\n\n");
  const transcription = {
    processingStatus: "completed",
    transcription: { segments: [{ text: "Hello", speaker: "SPEAKER_01" }] },
  };
  const speakers = { SPEAKER_01: { label: "SPEAKER_01", speakerProfile: { name: "Ana" } } };
  const details = (id, summarizations, extra = {}) => ({
    id,
    title: `Recording ${id}`,
    summarizations: Object.fromEntries(summarizations.map((s) => [s.summarizationId, s])),
    metadata: {},
    transcription,
    speakers,
    ...extra,
  });
  return {
    "rec-completed": details("rec-completed", [
      version("s-old", "2024-02-01T10:00:00Z", {
        processingStatus: "completed",
        summary: "An older summary.",
      }),
      version("s-new", "2024-03-01T10:00:00Z", {
        processingStatus: "completed",
        v2: { summary: { markdown: COMPLETED_SUMMARY }, actionItems: ACTION_ITEMS },
        v2ActionItemsStatus: { status: "completed" },
      }),
    ]),
    "rec-processing": details("rec-processing", [
      version("s-done", "2024-03-02T10:00:00Z", {
        processingStatus: "completed",
        summary: "Done before.",
      }),
      version("s-busy", "2024-03-01T10:00:00Z", { processingStatus: "processing" }),
    ]),
    "rec-failed": details("rec-failed", [
      version("s-failed", "2024-03-01T10:00:00Z", { processingStatus: "failed" }),
    ]),
    "rec-empty-actions": details("rec-empty-actions", [
      version("s-1", "2024-03-01T10:00:00Z", {
        processingStatus: "completed",
        summary: "Nothing to do.",
        actionItems: [],
      }),
    ]),
    "rec-shape-text": details("rec-shape-text", [
      version("s-1", "2024-03-01T10:00:00Z", {
        processingStatus: "completed",
        summary: "First paragraph.\n\nSecond paragraph.",
      }),
    ]),
    "rec-shape-content": details("rec-shape-content", [
      version("s-1", "2024-03-01T10:00:00Z", {
        processingStatus: "completed",
        summary: { content: "Content **text**." },
      }),
    ]),
    "rec-shape-sections": details("rec-shape-sections", [
      version("s-1", "2024-03-01T10:00:00Z", {
        processingStatus: "completed",
        summary: {
          sections: [{ title: "Overview", content: "Body", bullets: ["One", "Two"] }],
          tldr: "Short",
        },
      }),
    ]),
    "rec-shape-components": details("rec-shape-components", [
      version("s-1", "2024-03-01T10:00:00Z", {
        processingStatus: "completed",
        summary: {
          components: [
            { type: "h2", text: "Heading" },
            { type: "ul", items: ["a", { text: "b" }] },
          ],
        },
      }),
    ]),
    "rec-xss": details("rec-xss", [
      version("s-xss", "2024-03-01T10:00:00Z", {
        processingStatus: "completed",
        summary: { markdown: hostile },
        actionItems: [
          {
            title: `<img src=x onerror="window.__xssFlag=1">`,
            description: `[x](javascript:window.__xssFlag=1)`,
          },
        ],
      }),
    ]),
  };
}

export default function summaryRoutes(state, { origin }) {
  state.canaryHits = [];
  return [
    {
      method: "GET",
      path: /^\/api\/v1\/recordings\/[^/]+$/,
      handle({ request, response, url }) {
        if (!signedIn(state, request, response)) return;
        const id = decodeURIComponent(url.pathname.split("/").pop());
        const found = recordings(origin())[id] ?? uploadedRecordingDetail(state, id);
        if (!found) return sendJson(response, 404, { error: "Recording not found" });
        sendJson(response, 200, found);
      },
    },
    {
      method: "GET",
      path: "/api/v1/app-defaults",
      handle({ request, response }) {
        if (!signedIn(state, request, response)) return;
        sendJson(response, 200, {
          defaults: [
            { category: "reminder", provider: "Todoist" },
            { category: "email", provider: "gmail" },
            { category: "calendar", provider: "google" },
          ],
        });
      },
    },
    {
      method: "GET",
      path: /^\/canary(\/.*)?$/,
      handle({ request, response, url }) {
        state.canaryHits.push({ path: url.pathname, referer: request.headers.referer ?? null });
        console.warn(`[fakes] canary hit: ${url.pathname}`);
        sendJson(response, 200, {});
      },
    },
    {
      method: "GET",
      path: "/__canary",
      handle({ response }) {
        sendJson(response, 200, state.canaryHits);
      },
    },
  ];
}
