// Whether the identity service last reported somebody signed in on this profile. The service's
// SDK needs a few seconds to start and restore its session; until it reports, the login page
// paints its buttons when nobody was signed in last time, and shows nothing when somebody was
// (the page would only flash before the session takes the user on).
const SIGNED_IN_KEY = "identitySignedIn";

export function wasSignedIn(): boolean {
  try {
    return localStorage.getItem(SIGNED_IN_KEY) === "true";
  } catch {
    return false;
  }
}

export function rememberSignedIn(signedIn: boolean): void {
  try {
    if (signedIn) localStorage.setItem(SIGNED_IN_KEY, "true");
    else localStorage.removeItem(SIGNED_IN_KEY);
  } catch {
    // Storage refused (private mode, quota): the page then paints its buttons while it waits.
  }
}
