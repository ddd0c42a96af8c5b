// The identity service as the app uses it: custom-token and pop-up sign-in, sign-out, ID tokens
// and the sign-in state. Components and the requester depend on this interface only.
import type { IdentityUserFields } from "./auth-user";

export type PopupProvider = "google" | "apple";

/** How messages name each provider. */
export const PROVIDER_NAMES: Record<PopupProvider, string> = { google: "Google", apple: "Apple" };

export interface Identity {
  currentUser(): IdentityUserFields | null;
  /** Fails when nobody is signed in. */
  getIdToken(forceRefresh: boolean): Promise<string>;
  signInWithCustomToken(token: string): Promise<void>;
  signInWithPopup(provider: PopupProvider): Promise<void>;
  signOut(): Promise<void>;
  /**
   * Reports the current state first, then every change; the answer unsubscribes. `restoring`
   * says a session is expected back, which the page waits for: it is then followed first.
   */
  onStateChanged(
    next: (user: IdentityUserFields | null) => void,
    error: (error: Error) => void,
    options?: { restoring?: boolean },
  ): () => void;
}

/** The code of an identity-service failure ("auth/popup-closed-by-user"), if it has one. */
export function identityErrorCode(error: unknown): string | undefined {
  if (typeof error === "object" && error !== null && "code" in error) {
    const code = (error as { code: unknown }).code;
    return typeof code === "string" ? code : undefined;
  }
  return undefined;
}
