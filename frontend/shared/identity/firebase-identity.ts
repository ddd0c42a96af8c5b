import { initializeApp } from "firebase/app";
import {
  browserLocalPersistence,
  browserPopupRedirectResolver,
  connectAuthEmulator,
  GoogleAuthProvider,
  indexedDBLocalPersistence,
  initializeAuth,
  OAuthProvider,
  onAuthStateChanged,
  signInWithCustomToken,
  signInWithPopup,
  signOut,
  type Auth,
  type AuthProvider,
} from "firebase/auth";
import { isDesktopShell } from "@shell";
import { IDENTITY_CONFIG, IDENTITY_EMULATOR_URL } from "../config";
import type { Identity, PopupProvider } from "./identity";

let started: Auth | null = null;

// Started on first use, so that pages and tests that never sign in never load the service.
function auth(): Auth {
  if (started) return started;
  if (!IDENTITY_CONFIG.apiKey) {
    throw new Error("Sign-in is not configured for this build (no identity service key).");
  }
  const app = initializeApp(IDENTITY_CONFIG);
  started = initializeAuth(app, {
    persistence: [indexedDBLocalPersistence, browserLocalPersistence],
    // The desktop app never opens the service's pop-up; without the resolver it also never
    // loads the service's helper frame, which the desktop page's policy would refuse anyway.
    popupRedirectResolver: isDesktopShell() ? undefined : browserPopupRedirectResolver,
  });
  if (IDENTITY_EMULATOR_URL) {
    connectAuthEmulator(started, IDENTITY_EMULATOR_URL, { disableWarnings: true });
  }
  return started;
}

function providerFor(name: PopupProvider): AuthProvider {
  if (name === "apple") {
    const apple = new OAuthProvider("apple.com");
    apple.addScope("email");
    apple.addScope("name");
    return apple;
  }
  const google = new GoogleAuthProvider();
  google.setCustomParameters({ prompt: "select_account" });
  return google;
}

export const firebaseIdentity: Identity = {
  currentUser: () => (started ? started.currentUser : null),
  async getIdToken(forceRefresh) {
    const user = auth().currentUser;
    if (!user) throw new Error("Nobody is signed in.");
    return user.getIdToken(forceRefresh);
  },
  async signInWithCustomToken(token) {
    await signInWithCustomToken(auth(), token);
  },
  async signInWithPopup(provider) {
    await signInWithPopup(auth(), providerFor(provider));
  },
  async signOut() {
    await signOut(auth());
  },
  onStateChanged(next, error) {
    try {
      return onAuthStateChanged(auth(), next, error);
    } catch (failure) {
      error(failure instanceof Error ? failure : new Error(String(failure)));
      return () => undefined;
    }
  },
};
