import type { Auth, AuthProvider } from "firebase/auth";
import type * as AuthSdk from "firebase/auth";
import { isDesktopShell } from "@shell";
import { IDENTITY_CONFIG, IDENTITY_EMULATOR_URL } from "../config";
import { afterFirstPaint, afterFirstPaintSettled } from "../lib/after-first-paint";
import type { Identity, PopupProvider } from "./identity";

interface StartedAuth {
  auth: Auth;
  sdk: typeof AuthSdk;
}

let starting: Promise<StartedAuth> | null = null;
let started: Auth | null = null;

// The service's SDK is fetched on first use, so that the login screen does not wait for it;
// pages and tests that never sign in never load it at all. Following the sign-in state waits
// for the first paint (and a while after it when no session is expected back, as nothing waits
// for the answer then); a sign-in or a token asked for fetches it at once.
function auth(): Promise<StartedAuth> {
  if (!IDENTITY_CONFIG.apiKey) {
    return Promise.reject(
      new Error("Sign-in is not configured for this build (no identity service key)."),
    );
  }
  starting ??= Promise.all([import("firebase/app"), import("firebase/auth")]).then(
    ([{ initializeApp }, sdk]) => {
      const app = initializeApp(IDENTITY_CONFIG);
      const startedAuth = sdk.initializeAuth(app, {
        persistence: [sdk.indexedDBLocalPersistence, sdk.browserLocalPersistence],
        // The desktop app never opens the service's pop-up; without the resolver it also never
        // loads the service's helper frame, which the desktop page's policy would refuse anyway.
        popupRedirectResolver: isDesktopShell() ? undefined : sdk.browserPopupRedirectResolver,
      });
      if (IDENTITY_EMULATOR_URL) {
        sdk.connectAuthEmulator(startedAuth, IDENTITY_EMULATOR_URL, { disableWarnings: true });
      }
      started = startedAuth;
      return { auth: startedAuth, sdk };
    },
  );
  return starting;
}

function providerFor(sdk: typeof AuthSdk, name: PopupProvider): AuthProvider {
  if (name === "apple") {
    const apple = new sdk.OAuthProvider("apple.com");
    apple.addScope("email");
    apple.addScope("name");
    return apple;
  }
  const google = new sdk.GoogleAuthProvider();
  google.setCustomParameters({ prompt: "select_account" });
  return google;
}

const asError = (failure: unknown) =>
  failure instanceof Error ? failure : new Error(String(failure));

export const firebaseIdentity: Identity = {
  currentUser: () => (started ? started.currentUser : null),
  async getIdToken(forceRefresh) {
    const user = (await auth()).auth.currentUser;
    if (!user) throw new Error("Nobody is signed in.");
    return user.getIdToken(forceRefresh);
  },
  async signInWithCustomToken(token) {
    const { auth: startedAuth, sdk } = await auth();
    await sdk.signInWithCustomToken(startedAuth, token);
  },
  async signInWithPopup(provider) {
    const { auth: startedAuth, sdk } = await auth();
    await sdk.signInWithPopup(startedAuth, providerFor(sdk, provider));
  },
  async signOut() {
    const { auth: startedAuth, sdk } = await auth();
    await sdk.signOut(startedAuth);
  },
  onStateChanged(next, error, options) {
    let unsubscribed = false;
    let unsubscribe: (() => void) | null = null;
    (options?.restoring ? afterFirstPaint() : afterFirstPaintSettled()).then(auth).then(
      ({ auth: startedAuth, sdk }) => {
        if (!unsubscribed) unsubscribe = sdk.onAuthStateChanged(startedAuth, next, error);
      },
      (failure: unknown) => error(asError(failure)),
    );
    return () => {
      unsubscribed = true;
      unsubscribe?.();
    };
  },
};
