/** Dispatched on the window once a user's local data is wiped; per-user state resets on it. */
export const AUTH_LOGOUT_EVENT = "murvel-auth-logout";

export function announceLogout(): void {
  window.dispatchEvent(new Event(AUTH_LOGOUT_EVENT));
}
