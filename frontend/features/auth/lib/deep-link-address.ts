export type DeepLink =
  | { kind: "auth"; token: string | null; uid: string | null }
  | { kind: "invite"; token: string }
  | { kind: "other" };

const SCHEME = "murvel:";

/** "inviteid" wins over "inviteId"; an empty value counts as none. */
export function invitationTokenOf(params: URLSearchParams): string | null {
  return params.get("inviteid") || params.get("inviteId") || null;
}

/**
 * Reads an address handed to the app. Only the exact sign-in address "murvel://auth" counts as
 * one: "murvel://authority" or "murvel://auth/x" must not sign anyone in.
 */
export function parseDeepLink(address: string): DeepLink {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return { kind: "other" };
  }
  if (url.protocol !== SCHEME) return { kind: "other" };
  if (url.host === "auth" && (url.pathname === "" || url.pathname === "/")) {
    return {
      kind: "auth",
      token: url.searchParams.get("token") || null,
      uid: url.searchParams.get("uid"),
    };
  }
  const token = invitationTokenOf(url.searchParams);
  return token ? { kind: "invite", token } : { kind: "other" };
}
