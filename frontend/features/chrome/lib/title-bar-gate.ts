// Sign-in, onboarding, the integration callback and the public shared pages are full-window
// pages of their own: the app's title bar would offer actions that make no sense there.
const EXACT = new Set(["/", "/login", "/onboarding", "/oauth/callback", "/shared/recording"]);
const PREFIXES = ["/login/", "/s/", "/app/share/"];

export function showsTitleBar(pathname: string): boolean {
  return !EXACT.has(pathname) && !PREFIXES.some((prefix) => pathname.startsWith(prefix));
}
