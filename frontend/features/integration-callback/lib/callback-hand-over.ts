import type { IntegrationProvider } from "./oauth-state";

export const INTEGRATION_CALLBACK_LINK = "murvel://integration-callback";
export const INTEGRATIONS_SETTINGS_PATH = "/app/settings/integrations";

/** The deep link that hands code and state to the desktop app. */
export function integrationCallbackLink(code: string, state: string): string {
  return `${INTEGRATION_CALLBACK_LINK}?${new URLSearchParams({ code, state }).toString()}`;
}

export type ReturnTarget =
  | { kind: "address"; address: string }
  | { kind: "route"; path: string; state: { connected: IntegrationProvider; label: string } };

function appOriginOf(address: string, allowed: readonly string[]): string | null {
  try {
    const url = new URL(address);
    if (url.protocol !== "https:" && url.protocol !== "http:") return null;
    return allowed.includes(url.origin) ? url.origin : null;
  } catch {
    return null;
  }
}

/**
 * Where a connected integration returns to: the integrations settings on the origin the flow
 * started from when that is another origin of this app, otherwise the same settings here.
 */
export function returnTarget(
  origin: string | null,
  pageOrigin: string,
  allowedOrigins: readonly string[],
  provider: IntegrationProvider,
  label: string,
): ReturnTarget {
  const appOrigin = origin === null ? null : appOriginOf(origin, allowedOrigins);
  if (appOrigin && appOrigin !== pageOrigin) {
    const query = new URLSearchParams({ connected: provider, label });
    return {
      kind: "address",
      address: `${appOrigin}${INTEGRATIONS_SETTINGS_PATH}?${query.toString()}`,
    };
  }
  if (origin !== null && origin !== pageOrigin && !appOrigin) {
    console.warn("[OAuth] The flow names an origin outside this app; staying here");
  }
  return { kind: "route", path: INTEGRATIONS_SETTINGS_PATH, state: { connected: provider, label } };
}
