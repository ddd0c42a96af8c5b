import { parseDeepLink } from "./deep-link-address";
import type { PendingDesktopSignIn } from "./desktop-sign-in-pending";
import { identityErrorText } from "../../../shared/identity/identity-error-text";

export type DeepLinkOutcome =
  "signed-in" | "sign-in-failed" | "no-token" | "not-expected" | "invitation" | "ignored";

export interface DeepLinkDependencies {
  pending: PendingDesktopSignIn;
  signInWithCustomToken(token: string): Promise<void>;
  onSignedIn(): void;
  onSignInFailed(message: string): void;
  onInvitation(token: string): void;
}

/** Handles one address handed to the app; tokens never reach the log. */
export function createDeepLinkHandler(deps: DeepLinkDependencies) {
  return async function handleDeepLink(address: string): Promise<DeepLinkOutcome> {
    if (!address) return "ignored";
    const link = parseDeepLink(address);
    if (link.kind === "invite") {
      deps.onInvitation(link.token);
      return "invitation";
    }
    if (link.kind === "other") return "ignored";
    if (!link.token) {
      console.warn("❌ No token in deep link");
      return "no-token";
    }
    if (!deps.pending.isPending()) {
      console.warn("[Auth] Ignored a sign-in link: no sign-in was started in this app");
      return "not-expected";
    }
    deps.pending.finish();
    console.info("[Auth] Completing sign-in from deep link", link.uid ? `for ${link.uid}` : "");
    try {
      await deps.signInWithCustomToken(link.token);
      deps.onSignedIn();
      return "signed-in";
    } catch (error) {
      deps.onSignInFailed(identityErrorText(error, "Failed to complete sign-in"));
      return "sign-in-failed";
    }
  };
}
