// The connection flow's pure rules: the authorisation address and whether a callback link
// belongs to the flow this page started.
import type { TaskProvider } from "../api/integration-export";

export const INTEGRATION_LABELS: Record<TaskProvider, string> = {
  todoist: "Todoist",
  ticktick: "TickTick",
  clickup: "ClickUp",
  linear: "Linear",
};

export interface PendingOAuth {
  provider: TaskProvider;
  state: string;
  redirectUri?: string;
}

export function buildAuthorizeUrl(
  page: string,
  provider: TaskProvider,
  clientId: string,
  scope: string | undefined,
  state: string,
  redirectUri: string | undefined,
): string {
  const query = new URLSearchParams({ client_id: clientId });
  if (provider !== "clickup") {
    if (scope) query.set("scope", scope);
    query.set("state", state);
    query.set("response_type", "code");
  } else {
    query.set("state", state);
  }
  if (redirectUri) query.set("redirect_uri", redirectUri);
  return `${page}?${query.toString()}`;
}

export const CALLBACK_LINK = "murvel://integration-callback";

export type CallbackVerdict =
  | { kind: "ignore" }
  | { kind: "foreign" }
  | { kind: "missing-code" }
  | { kind: "exchange"; code: string; state: string };

function callbackQuery(url: string): URLSearchParams | null {
  if (!url.startsWith(CALLBACK_LINK)) return null;
  const rest = url.slice(CALLBACK_LINK.length);
  // "murvel://integration-callbackX" is another link, not this one with a suffix.
  if (rest !== "" && !/^\/?(\?|#|$)/.test(rest)) return null;
  const query = rest.replace(/^\/?/, "").replace(/#.*$/, "");
  return new URLSearchParams(query.startsWith("?") ? query.slice(1) : "");
}

/**
 * Any program on this computer can open a "murvel://" link, so only a link carrying the state
 * the backend issued for the pending flow may complete it; anything else leaves the flow alone.
 */
export function judgeCallback(url: string, pending: PendingOAuth | null): CallbackVerdict {
  const query = callbackQuery(url);
  if (!query || !pending) return { kind: "ignore" };
  if (query.get("state") !== pending.state) return { kind: "foreign" };
  const code = query.get("code");
  if (!code) return { kind: "missing-code" };
  return { kind: "exchange", code, state: pending.state };
}
