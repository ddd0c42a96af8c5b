// Public links to recordings: the owner's share status, minting (code, token and expiry on a
// settable clock) and revoking; the public fetches by code and by token; the chat about a
// shared recording, which checks the link. Every request's Referer is logged, and a fixture
// recording carries hostile text in every string its owner wrote.
import { readFileSync } from "node:fs";
import { sendJson } from "../http.mjs";
import { playSse } from "../sse.mjs";
import { accountOfIdToken } from "../state.mjs";
import { randomId } from "../tokens.mjs";
import { readDetails } from "./recording-details.mjs";

export const SHARE_XSS_RECORDING = "rp-share-xss";
const DAY_MS = 86_400_000;
const EXPIRY_DAYS = { "7d": 7, "30d": 30, "90d": 90, never: null };

const payloads = JSON.parse(
  readFileSync(new URL("../../fixtures/xss/payloads.json", import.meta.url), "utf8"),
);

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

// A short string that runs script or reaches the canary if it is ever read as HTML.
const hostile = (canary, where) =>
  `${where} <img src=x onerror="window.__xssFlag=1"><script>window.__xssFlag=1</script>` +
  `<img src="${canary}/${where}"><a href="javascript:window.__xssFlag=1">link</a>`;

const mindNode = (id, parent, title) => ({
  node_id: id,
  parent_node_id: parent,
  title,
  color: "Colors.blue",
});

/** The recording whose every owner-written string is hostile; its summary is all the cases. */
export function shareXssDetails(origin) {
  const canary = `${origin}/canary`;
  const summary = payloads.cases
    .map((c) => c.markdown.replaceAll("{{CANARY}}", canary))
    .join("\n\n");
  return {
    recording: {
      id: SHARE_XSS_RECORDING,
      title: hostile(canary, "title"),
      description: hostile(canary, "description"),
      recordingAt: "2026-03-02T09:00:00Z",
      createdAt: "2026-03-02T09:00:00Z",
      duration: 754,
    },
    summarizations: {
      "share-xss-s1": {
        summarizationId: "share-xss-s1",
        processingStatus: "completed",
        createdAt: "2026-03-02T10:00:00Z",
        updatedAt: "2026-03-02T10:00:00Z",
        v2: {
          summary: { markdown: `**SPEAKER_00** opened.\n\n${summary}` },
          actionItems: [
            {
              title: hostile(canary, "action-title"),
              description: hostile(canary, "action-description"),
              children: [{ title: hostile(canary, "action-child") }],
            },
          ],
          mindMap: {
            type: "flow",
            nodes: [
              mindNode("root", "", hostile(canary, "mind-root")),
              mindNode("a", "root", hostile(canary, "mind-a")),
              mindNode("b", "root", "A plain branch"),
            ],
          },
        },
      },
    },
    transcription: {
      processingStatus: "completed",
      transcription: {
        segments: [
          { id: "t1", text: hostile(canary, "segment"), speaker: "SPEAKER_00", start: 0, end: 4 },
          { id: "t2", text: "A plain line.", speaker: "SPEAKER_01", start: 4, end: 8 },
        ],
      },
    },
    metadata: {},
    speakers: {
      SPEAKER_00: { label: "SPEAKER_00", speakerProfile: { name: hostile(canary, "speaker") } },
      SPEAKER_01: { label: "SPEAKER_01" },
    },
  };
}

// Owner pictures of the fixture shares: only the https one may ever be drawn.
export const FIXTURE_PICTURES = {
  https: "https://images.example.invalid/owner.png",
  http: null, // the canary, filled in with the origin
  javascript: "javascript:window.__xssFlag=1",
  data: "data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg' onload='window.__xssFlag=1'/>",
};

function newestSummarization(details) {
  const list = Object.values(details.summarizations ?? {});
  return list.sort((a, b) => String(b.updatedAt).localeCompare(String(a.updatedAt)))[0] ?? null;
}

// The flat form the public fetch answers with.
function flatSummarization(version) {
  if (!version) return null;
  const { v2 = {}, ...rest } = version;
  return {
    ...rest,
    v2Summary: v2.summary,
    v2ActionItems: v2.actionItems,
    v2MindMap: v2.mindMap ?? v2.flowMindMap,
    speakerMindMap: v2.speakerMindMap,
    contextMindMap: v2.contextMindMap,
    clusterMindMap: v2.clusterMindMap,
  };
}

export default function shareRoutes(state, { origin }) {
  /** @type {{ shares: Map<string, any>, now: number | null, referers: { path: string, referer: string | null }[] }} */
  const share = { shares: new Map(), now: null, referers: [] };
  state.share = share;
  const now = () => share.now ?? Date.now();
  const xssOwner = (picture) => ({
    displayName: hostile(`${origin()}/canary`, "owner"),
    profileImageUrl:
      picture === "http" ? `${origin()}/canary/owner-picture` : FIXTURE_PICTURES[picture],
  });
  // A share per picture kind, by code "xss-{kind}" and token "xss-{kind}-token".
  const seed = () => {
    share.shares.clear();
    share.now = null;
    share.referers.length = 0;
    state.recordingDetails.set(SHARE_XSS_RECORDING, { details: shareXssDetails(origin()) });
    for (const kind of Object.keys(FIXTURE_PICTURES)) {
      share.shares.set(`xss-${kind}`, {
        code: `xss-${kind}`,
        token: `xss-${kind}-token`,
        recordingId: SHARE_XSS_RECORDING,
        owner: xssOwner(kind),
        expiresAt: null,
        revoked: false,
      });
    }
  };
  state.resetHooks.push(seed);
  // The origin is known once the server listens: the fixtures are made at the first request.
  let seeded = false;
  const ready = () => {
    if (!seeded) {
      seeded = true;
      seed();
    } else if (!state.recordingDetails.get(SHARE_XSS_RECORDING)) {
      state.recordingDetails.set(SHARE_XSS_RECORDING, { details: shareXssDetails(origin()) });
    }
  };

  const logReferer = (request, url) =>
    share.referers.push({ path: url.pathname, referer: request.headers.referer ?? null });
  const current = (recordingId) =>
    [...share.shares.values()].filter((s) => s.recordingId === recordingId && !s.revoked).at(-1);
  const statusOf = (entry) => {
    if (entry.revoked) return 401;
    if (entry.expiresAt !== null && entry.expiresAt <= now()) return 410;
    if (!state.recordingDetails.get(entry.recordingId)) return 404;
    return 200;
  };
  const answerShare = (response, entry) => {
    if (!entry) return sendJson(response, 404, { error: "Share link not found" });
    const status = statusOf(entry);
    if (status === 401)
      return sendJson(response, 401, { error: "This share link has been revoked" });
    if (status === 410) return sendJson(response, 410, { error: "This share link has expired" });
    if (status === 404) return sendJson(response, 404, { error: "Recording not found" });
    const details = readDetails(state, entry.recordingId);
    sendJson(response, 200, {
      recording: { ...details.recording, speakers: details.speakers ?? {} },
      owner: entry.owner,
      transcription: details.transcription ?? null,
      summarization: flatSummarization(newestSummarization(details)),
    });
  };
  const ownerPath = (suffix) => new RegExp(`^/api/v1/share/recordings/([^/]+)/${suffix}$`);
  const idIn = (url, suffix) => decodeURIComponent(ownerPath(suffix).exec(url.pathname)?.[1] ?? "");

  return [
    {
      method: "GET",
      path: ownerPath("share-status"),
      handle({ request, response, url }) {
        ready();
        if (!signedIn(state, request, response)) return;
        const entry = current(idIn(url, "share-status"));
        sendJson(response, 200, {
          isShared: Boolean(entry),
          shareExpiresAt: entry?.expiresAt ? new Date(entry.expiresAt).toISOString() : null,
          isExpired: entry ? statusOf(entry) === 410 : false,
        });
      },
    },
    {
      method: "POST",
      path: ownerPath("share"),
      handle({ request, response, url, body }) {
        ready();
        const account = signedIn(state, request, response);
        if (!account) return;
        const recordingId = idIn(url, "share");
        if (!state.recordingDetails.get(recordingId)) {
          return sendJson(response, 404, { error: "Recording not found" });
        }
        if (!(body?.expiresIn in EXPIRY_DAYS)) {
          return sendJson(response, 400, { error: "expiresIn must be 7d, 30d, 90d or never" });
        }
        const days = EXPIRY_DAYS[body.expiresIn];
        const code = randomId(5);
        const entry = {
          code,
          token: randomId(16),
          recordingId,
          owner:
            recordingId === SHARE_XSS_RECORDING
              ? xssOwner("https")
              : { displayName: account.displayName, profileImageUrl: null },
          expiresAt: days === null ? null : now() + days * DAY_MS,
          expiresIn: body.expiresIn,
          revoked: false,
        };
        share.shares.set(code, entry);
        sendJson(response, 200, {
          success: true,
          shareLink: `${origin()}/s/${code}`,
          shareCode: code,
          shareToken: entry.token,
          expiresAt: entry.expiresAt === null ? null : new Date(entry.expiresAt).toISOString(),
        });
      },
    },
    {
      method: "DELETE",
      path: ownerPath("share"),
      handle({ request, response, url }) {
        ready();
        if (!signedIn(state, request, response)) return;
        const recordingId = idIn(url, "share");
        for (const entry of share.shares.values()) {
          if (entry.recordingId === recordingId) entry.revoked = true;
        }
        sendJson(response, 200, { success: true });
      },
    },
    {
      method: "GET",
      path: /^\/api\/v1\/share\/s\/[^/]+$/,
      handle({ request, response, url }) {
        ready();
        logReferer(request, url);
        answerShare(response, share.shares.get(decodeURIComponent(url.pathname.split("/").pop())));
      },
    },
    {
      method: "GET",
      path: "/api/v1/share/shared/recording",
      handle({ request, response, url }) {
        ready();
        logReferer(request, url);
        const token = url.searchParams.get("token") ?? "";
        answerShare(
          response,
          [...share.shares.values()].find((s) => s.token === token),
        );
      },
    },
    {
      method: "POST",
      path: "/api/v1/chat/ephemeral/message/stream/shared",
      async handle({ request, response, url, body }) {
        ready();
        logReferer(request, url);
        const link = String(body?.shareToken ?? "");
        const entry = [...share.shares.values()].find(
          (s) => (s.code === link || s.token === link) && s.recordingId === body?.recordingId,
        );
        if (!entry || statusOf(entry) !== 200) {
          return sendJson(response, 401, { error: "Invalid share token" });
        }
        const history = Array.isArray(body.history) ? body.history : [];
        const text = `About "${String(body.message).slice(0, 80)}": the team agreed on the plan (${history.length} earlier messages).`;
        const pieces = text.match(/.{1,12}/gs) ?? [];
        const line = (payload) => ({ text: `data: ${JSON.stringify(payload)}\n` });
        await playSse(
          {
            steps: [
              line({ type: "connected" }),
              line({ type: "message_id", messageId: `shared-${randomId(4)}` }),
              ...pieces.map((content) => ({ delayMs: 30, ...line({ type: "chunk", content }) })),
              line({ type: "completed" }),
            ],
          },
          request,
          response,
        );
      },
    },
    {
      // Body: {now} (ms) sets the clock expiries are read against; {now: null} gives it back.
      method: "POST",
      path: "/__share/clock",
      handle({ response, body }) {
        ready();
        share.now = typeof body?.now === "number" ? body.now : null;
        sendJson(response, 200, {});
      },
    },
    {
      // Body: {code} revokes that link, as its owner would.
      method: "POST",
      path: "/__share/revoke",
      handle({ response, body }) {
        ready();
        const entry = share.shares.get(String(body?.code ?? ""));
        if (!entry) return sendJson(response, 404, { error: "no such share" });
        entry.revoked = true;
        sendJson(response, 200, {});
      },
    },
    {
      method: "GET",
      path: "/__share",
      handle({ response }) {
        ready();
        sendJson(response, 200, { shares: [...share.shares.values()], referers: share.referers });
      },
    },
  ];
}
