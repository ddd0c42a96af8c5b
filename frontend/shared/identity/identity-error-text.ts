import { errorMessage } from "../lib/error-message";
import { identityErrorCode } from "./identity";

// The identity service's messages name its own codes ("Firebase: Error (auth/...)"), which say
// nothing to the user. Codes the user can act on get a sentence; the rest get the caller's text.
const TEXTS: Readonly<Record<string, string>> = {
  "auth/invalid-custom-token": "This sign-in link is not valid any more. Please sign in again.",
  "auth/custom-token-mismatch": "This sign-in link is not valid any more. Please sign in again.",
  "auth/user-token-expired": "Your session has expired. Please sign in again.",
  "auth/invalid-user-token": "Your session has expired. Please sign in again.",
  "auth/network-request-failed": "Network error. Please check your connection.",
  "auth/too-many-requests": "Too many attempts. Please try again later.",
  "auth/user-disabled": "This account has been disabled. Please contact support.",
  "auth/operation-not-allowed": "This way of signing in is not available. Please choose another.",
  "auth/popup-blocked":
    "The sign-in window was blocked. Allow pop-ups for this page and try again.",
  "auth/account-exists-with-different-credential":
    "An account with this e-mail address already exists. Sign in the way you did before.",
};

const fromIdentityService = (error: unknown, code: string | undefined) =>
  code?.startsWith("auth/") || (error instanceof Error && error.message.startsWith("Firebase:"));

/**
 * What to show for a failure of a sign-in, sign-out or the session: the identity service's
 * failures in words for the user (their raw text goes to the log only), our own as they are.
 */
export function identityErrorText(error: unknown, fallback: string): string {
  const code = identityErrorCode(error);
  if (!fromIdentityService(error, code)) return errorMessage(error, fallback);
  console.warn("[Auth] Identity service failure:", errorMessage(error, String(code)));
  return (code && TEXTS[code]) ?? fallback;
}
