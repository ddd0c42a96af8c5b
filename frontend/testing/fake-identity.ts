import type { Identity } from "../shared/identity/identity";
import type { IdentityUserFields } from "../shared/identity/auth-user";

export interface FakeIdentity extends Identity {
  /** Reports a state as the identity service would. */
  report(user: IdentityUserFields | null): void;
  readonly customTokens: string[];
}

export const identityUser = (uid: string, email = `${uid}@example.com`): IdentityUserFields => ({
  uid,
  email,
  displayName: uid,
  photoURL: null,
  providerData: [{ providerId: "custom" }],
});

/** An identity service in memory; custom tokens sign in as the user named by the token. */
export function createFakeIdentity(initial: IdentityUserFields | null = null): FakeIdentity {
  let current = initial;
  const listeners = new Set<(user: IdentityUserFields | null) => void>();
  const customTokens: string[] = [];
  const report = (user: IdentityUserFields | null) => {
    current = user;
    listeners.forEach((listener) => listener(user));
  };
  return {
    customTokens,
    report,
    currentUser: () => current,
    getIdToken: async () => {
      if (!current) throw new Error("Nobody is signed in.");
      return `id-token-of-${current.uid}`;
    },
    async signInWithCustomToken(token) {
      customTokens.push(token);
      if (token.startsWith("bad")) throw new Error("The custom token format is incorrect.");
      report(identityUser(token.replace(/^token-/, "")));
    },
    signInWithPopup: async () => undefined,
    signOut: async () => report(null),
    onStateChanged(next) {
      listeners.add(next);
      queueMicrotask(() => listeners.has(next) && next(current));
      return () => listeners.delete(next);
    },
  };
}
