export const INTEGRATION_PROVIDERS = {
  todoist: "Todoist",
  ticktick: "TickTick",
  notion: "Notion",
  linear: "Linear",
  clickup: "ClickUp",
} as const;

export type IntegrationProvider = keyof typeof INTEGRATION_PROVIDERS;

/** What the page reads of the state the backend issued; the backend alone checks the rest. */
export interface OAuthStatePayload {
  provider: IntegrationProvider | null;
  origin: string | null;
  platform: "desktop" | "web" | null;
}

const UNREADABLE: OAuthStatePayload = { provider: null, origin: null, platform: null };

function isProvider(value: unknown): value is IntegrationProvider {
  return typeof value === "string" && Object.hasOwn(INTEGRATION_PROVIDERS, value);
}

function decodeBase64Url(text: string): string {
  const base64 = text.replaceAll("-", "+").replaceAll("_", "/");
  const padded = base64.padEnd(Math.ceil(base64.length / 4) * 4, "=");
  const bytes = Uint8Array.from(atob(padded), (char) => char.charCodeAt(0));
  return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
}

/** Reads the payload segment (up to the first ".") of the state: base64url-encoded JSON. */
export function decodeOAuthState(state: string): OAuthStatePayload {
  let payload: unknown;
  try {
    payload = JSON.parse(decodeBase64Url(state.split(".")[0] ?? ""));
  } catch {
    return UNREADABLE;
  }
  if (typeof payload !== "object" || payload === null) return UNREADABLE;
  const { provider, origin, platform } = payload as Record<string, unknown>;
  return {
    provider: isProvider(provider) ? provider : null,
    origin: typeof origin === "string" ? origin : null,
    platform: platform === "desktop" || platform === "web" ? platform : null,
  };
}
