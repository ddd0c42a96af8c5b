// The analytics service behind its proxy host, mounted under "/analytics": it takes the
// client's remote configuration, flag and event requests. Events are read back from the
// recorded requests, so "/__reset" forgets them too; flags are scripted like any answer
// ("POST /analytics/flags/").
import { sendJson } from "../http.mjs";

export const ANALYTICS_PREFIX = "/analytics";

const EVENT_PATHS = new Set([`${ANALYTICS_PREFIX}/e/`, `${ANALYTICS_PREFIX}/i/v0/e/`]);

/** The events of one request body: a batch, a list, or a single event. */
function eventsOf(body) {
  if (Array.isArray(body)) return body;
  if (Array.isArray(body?.batch)) return body.batch;
  return body && typeof body === "object" && typeof body.event === "string" ? [body] : [];
}

export default function analyticsRoutes(state) {
  return [
    {
      method: "GET",
      path: new RegExp(`^${ANALYTICS_PREFIX}/array/[^/]+/config$`),
      handle({ response }) {
        // No compression on offer, so the recorded bodies stay readable JSON.
        sendJson(response, 200, { supportedCompression: [] });
      },
    },
    {
      method: "POST",
      path: `${ANALYTICS_PREFIX}/flags/`,
      handle({ response }) {
        sendJson(response, 200, { featureFlags: {}, featureFlagPayloads: {} });
      },
    },
    {
      method: "POST",
      path: new RegExp(`^${ANALYTICS_PREFIX}/(e|i/v0/e)/$`),
      handle({ response }) {
        sendJson(response, 200, { status: 1 });
      },
    },
    {
      // Every event received so far, oldest first: [{event, distinct_id, properties}].
      method: "GET",
      path: "/__analytics/events",
      handle({ response }) {
        const events = state.requests
          .filter((request) => request.method === "POST" && EVENT_PATHS.has(request.path))
          .flatMap((request) => eventsOf(request.body))
          .map(({ event, distinct_id, properties }) => ({
            event,
            distinct_id: distinct_id ?? properties?.distinct_id ?? null,
            properties,
          }));
        sendJson(response, 200, events);
      },
    },
  ];
}
