// Recording details that carry mind maps: one with all four kinds, one whose map the backend
// sent with a cycle, and one with a 2,000-node map. Only these ids are answered here; every
// other recording falls through to the routes registered after this family.
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";
import { cyclicMindMap, largeMindMap, summarizationWithMindMaps } from "../data/mind-maps.mjs";

const details = (id, title, summarization) => ({
  id,
  title,
  recordingAt: "2024-03-04T09:00:00Z",
  createdAt: "2024-03-04T09:00:00Z",
  summarizations: { [summarization.summarizationId]: summarization },
  metadata: {},
  transcription: { processingStatus: "completed", transcription: { segments: [] } },
  speakers: {},
});

const only = (fields) => ({
  summarizationId: "summary-1",
  processingStatus: "completed",
  summary: "Mind map only.",
  ...fields,
});

function recordings() {
  return {
    "rec-mind-maps": details("rec-mind-maps", "Weekly Sync #4", summarizationWithMindMaps()),
    "rec-mind-map-cyclic": details(
      "rec-mind-map-cyclic",
      "Cyclic map",
      only({ v2: { mindMap: cyclicMindMap } }),
    ),
    "rec-mind-map-large": details(
      "rec-mind-map-large",
      "All hands",
      only({ v2: { mindMap: largeMindMap(2000) } }),
    ),
  };
}

const IDS = Object.keys(recordings()).join("|");
// The personal address and an organisation admin's address of the same recording.
const DETAIL = new RegExp(`^/api/v1/(?:organization/[^/]+/)?recordings/(${IDS})$`);

export default function mindMapRecordingRoutes(state) {
  return [
    {
      method: "GET",
      path: DETAIL,
      handle({ request, response, url }) {
        const header = request.headers.authorization ?? "";
        const signedIn = header.startsWith("Bearer ") && accountOfIdToken(state, header.slice(7));
        if (!signedIn) return sendJson(response, 401, { error: "Unauthorized" });
        const id = DETAIL.exec(url.pathname)?.[1] ?? "";
        sendJson(response, 200, recordings()[id]);
      },
    },
  ];
}
