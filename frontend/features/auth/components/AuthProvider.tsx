import { isDesktopShell } from "@shell";
import { useCallback, useMemo, useState, type ReactNode } from "react";
import { clearLocalUserData } from "../api/clear-local-user-data";
import { startDesktopSignIn, type DesktopProvider } from "../api/desktop-sign-in";
import { countPendingUploads } from "../api/pending-uploads";
import { AuthContext, type AuthContextValue } from "../hooks/useAuth";
import { useDesktopEvents } from "../hooks/useDesktopEvents";
import { useIdentitySession } from "../hooks/useIdentitySession";
import { useInvitations } from "../hooks/useInvitations";
import { firebaseIdentity } from "../../../shared/identity/firebase-identity";
import {
  identityErrorCode,
  PROVIDER_NAMES,
  type Identity,
} from "../../../shared/identity/identity";
import { identityErrorText } from "../../../shared/identity/identity-error-text";
import { analytics, ANALYTICS_EVENTS } from "../../../shared/analytics";
import { announceLogout } from "../lib/auth-events";
import { createDeepLinkHandler } from "../lib/deep-link-handler";
import { PendingDesktopSignIn } from "../lib/desktop-sign-in-pending";
import { BrowserNotOpenedError, openInSystemBrowser } from "../../../shared/lib/open-external-url";
import { toastError, toastSuccess, toastWarning } from "../../../shared/lib/toasts";
import { useRecordingStatus } from "../../../shared/recording-status";
import { InvitationDialog } from "./InvitationDialog";
import { countPendingEdits } from "../../../shared/pending-edits";

// A recording still running at sign-out has not been uploaded either, so it counts with the rest.
async function warnAboutPendingUploads(isRecording: boolean): Promise<void> {
  const pending = (await countPendingUploads().catch(() => 0)) + (isRecording ? 1 : 0);
  if (pending > 0) {
    toastWarning(
      pending === 1
        ? "1 recording has not been uploaded yet"
        : `${pending} recordings have not been uploaded yet`,
      { description: "It stays on this computer and uploads when you sign in again." },
    );
  }
}

// Unsent edits leave with the rest of the user's local data, so the user hears of them.
function warnAboutPendingEdits(uid: string | undefined): void {
  const pending = uid ? countPendingEdits(uid) : 0;
  if (pending > 0) {
    toastWarning(
      pending === 1
        ? "1 edit has not reached the server"
        : `${pending} edits have not reached the server`,
      { description: `Signing out discards ${pending === 1 ? "it" : "them"} from this computer.` },
    );
  }
}

interface AuthProviderProps {
  children: ReactNode;
  identity?: Identity;
}

/** The signed-in user, the ways to sign in and out, and the wipe of a user's local data. */
export function AuthProvider({ children, identity = firebaseIdentity }: AuthProviderProps) {
  const { user, setUser, loading, error, setError } = useIdentitySession(identity);
  const [pending] = useState(() => new PendingDesktopSignIn());
  const invitations = useInvitations(user);
  const desktop = isDesktopShell();
  const { isRecording } = useRecordingStatus();

  const signInWithCustomToken = useCallback(
    (token: string) => identity.signInWithCustomToken(token),
    [identity],
  );

  const signInWith = useCallback(
    async (provider: DesktopProvider) => {
      const method = desktop ? "deep_link" : "popup";
      setError(null);
      analytics.track(ANALYTICS_EVENTS.AUTH_LOGIN_STARTED, { provider, method });
      try {
        if (desktop) {
          pending.start();
          await openInSystemBrowser(await startDesktopSignIn(provider));
          return;
        }
        await identity.signInWithPopup(provider);
        analytics.track(ANALYTICS_EVENTS.AUTH_LOGIN_SUCCESS, { provider, method: "popup" });
        toastSuccess("Signed in successfully");
      } catch (failure) {
        // The address can still be opened by hand, and its link must then be taken.
        if (!(failure instanceof BrowserNotOpenedError)) pending.finish();
        const code = identityErrorCode(failure);
        if (code === "auth/popup-closed-by-user") return;
        const message = identityErrorText(
          failure,
          `Failed to sign in with ${PROVIDER_NAMES[provider]}`,
        );
        analytics.track(ANALYTICS_EVENTS.AUTH_LOGIN_FAILED, {
          provider,
          method,
          error_code: code,
          error_message: message,
        });
        setError(message);
        toastError(message);
        throw failure;
      }
    },
    [desktop, identity, pending, setError],
  );

  const signOut = useCallback(async () => {
    setError(null);
    analytics.track(ANALYTICS_EVENTS.AUTH_LOGOUT);
    pending.finish();
    try {
      await warnAboutPendingUploads(isRecording);
      warnAboutPendingEdits(user?.uid);
      await clearLocalUserData();
      announceLogout();
      setUser(null);
      await identity.signOut();
      toastSuccess("Signed out successfully");
    } catch (failure) {
      const message = identityErrorText(failure, "Failed to sign out");
      setError(message);
      toastError(message);
      throw failure;
    }
  }, [identity, isRecording, pending, setError, setUser, user]);

  const handleDeepLink = useMemo(
    () =>
      createDeepLinkHandler({
        pending,
        signInWithCustomToken,
        onSignedIn: () => {
          analytics.track(ANALYTICS_EVENTS.AUTH_LOGIN_SUCCESS, {
            provider: "google",
            method: "deep_link",
          });
          toastSuccess("Signed in successfully");
        },
        onSignInFailed: (message) => {
          setError(message);
          toastError(message);
        },
        onInvitation: invitations.offer,
      }),
    [pending, signInWithCustomToken, setError, invitations.offer],
  );

  useDesktopEvents({
    onDeepLink: (address) => void handleDeepLink(address),
    onMenuLogout: () => void signOut().catch(() => undefined),
  });

  const value = useMemo<AuthContextValue>(
    () => ({
      user,
      loading,
      error,
      signInWithGoogle: () => signInWith("google"),
      signInWithApple: () => signInWith("apple"),
      signInWithCustomToken,
      signOut,
    }),
    [user, loading, error, signInWith, signInWithCustomToken, signOut],
  );

  return (
    <AuthContext.Provider value={value}>
      {children}
      {invitations.invitation && (
        <InvitationDialog
          accepting={invitations.accepting}
          onJoin={() => void invitations.confirm()}
          onDecline={invitations.decline}
        />
      )}
    </AuthContext.Provider>
  );
}
