// An invitation link may arrive before anyone is signed in; the token waits here for a day.
export const PENDING_INVITE_TOKEN_KEY = "pendingInviteToken";
export const PENDING_INVITE_EXPIRES_AT_KEY = "pendingInviteTokenExpiresAt";
export const PENDING_INVITE_TTL_MS = 24 * 60 * 60 * 1000;

/** Stores `token` until a day from `now`. */
export function storePendingInvitation(
  token: string,
  storage: Storage = localStorage,
  now: number = Date.now(),
): void {
  storage.setItem(PENDING_INVITE_TOKEN_KEY, token);
  storage.setItem(PENDING_INVITE_EXPIRES_AT_KEY, String(now + PENDING_INVITE_TTL_MS));
}

export function clearPendingInvitation(storage: Storage = localStorage): void {
  storage.removeItem(PENDING_INVITE_TOKEN_KEY);
  storage.removeItem(PENDING_INVITE_EXPIRES_AT_KEY);
}

/** The stored token, or null; an expired or half-written entry is removed as it is read. */
export function readPendingInvitation(
  storage: Storage = localStorage,
  now: number = Date.now(),
): string | null {
  const token = storage.getItem(PENDING_INVITE_TOKEN_KEY);
  const expiresAtText = storage.getItem(PENDING_INVITE_EXPIRES_AT_KEY);
  if (token === null || expiresAtText === null) {
    clearPendingInvitation(storage);
    return null;
  }
  const expiresAt = Number(expiresAtText);
  if (expiresAtText.trim() === "" || !Number.isFinite(expiresAt) || expiresAt <= now) {
    clearPendingInvitation(storage);
    return null;
  }
  return token;
}
