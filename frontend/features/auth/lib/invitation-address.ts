import { invitationTokenOf } from "./deep-link-address";

const INVITE_PARAMS = ["inviteid", "inviteId"];

// Desktop mode routes by the fragment ("#/login?inviteid=…"), so its query counts too.
function splitHash(hash: string): { path: string; params: URLSearchParams } {
  const at = hash.indexOf("?");
  return at < 0
    ? { path: hash, params: new URLSearchParams() }
    : { path: hash.slice(0, at), params: new URLSearchParams(hash.slice(at + 1)) };
}

/**
 * Takes an invitation token out of the page address: the parameters are removed, so that a
 * later focus or reload does not offer the same invitation again.
 */
export function takeInvitationFromAddress(win: Window = window): string | null {
  const url = new URL(win.location.href);
  const hash = splitHash(url.hash);
  const token = invitationTokenOf(url.searchParams) ?? invitationTokenOf(hash.params);
  if (!token) return null;
  INVITE_PARAMS.forEach((name) => {
    url.searchParams.delete(name);
    hash.params.delete(name);
  });
  const hashQuery = hash.params.toString();
  url.hash = hashQuery ? `${hash.path}?${hashQuery}` : hash.path;
  win.history.replaceState(win.history.state, "", url.toString());
  return token;
}
