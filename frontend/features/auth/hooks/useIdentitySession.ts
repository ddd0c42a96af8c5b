import { useEffect, useRef, useState } from "react";
import { clearLocalUserData } from "../api/clear-local-user-data";
import type { Identity } from "../../../shared/identity/identity";
import { identityErrorText } from "../../../shared/identity/identity-error-text";
import {
  analytics,
  identifyFeatureFlagUser,
  resetFeatureFlagUser,
} from "../../../shared/analytics";
import { announceLogout } from "../lib/auth-events";
import { rememberSignedIn, wasSignedIn } from "../lib/session-hint";
import { toAuthUser, type AuthUser } from "../../../shared/identity/auth-user";

/**
 * Follows the identity service's sign-in state. A report of another user than the one this
 * run saw wipes the first user's data before the new user is published.
 */
export function useIdentitySession(identity: Identity) {
  const [user, setUser] = useState<AuthUser | null>(null);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const previousUid = useRef<string | undefined>(undefined);

  useEffect(() => {
    let active = true;
    // Reports are handled one after another, so a wipe finishes before the next report.
    let queue: Promise<void> = Promise.resolve();
    const unsubscribe = identity.onStateChanged(
      (reported) => {
        queue = queue.then(async () => {
          if (!active) return;
          if (reported) {
            if (previousUid.current !== undefined && previousUid.current !== reported.uid) {
              console.info("[Auth] Signed-in user changed: clearing the previous user's data");
              await clearLocalUserData();
              announceLogout();
            }
            if (!active) return;
            previousUid.current = reported.uid;
            rememberSignedIn(true);
            const next = toAuthUser(reported);
            setUser(next);
            setError(null);
            analytics.identify(next);
            identifyFeatureFlagUser(next.uid, { email: next.email, name: next.displayName });
          } else {
            previousUid.current = undefined;
            rememberSignedIn(false);
            setUser(null);
            analytics.reset();
            resetFeatureFlagUser();
          }
          setLoading(false);
        });
      },
      (failure) => {
        if (!active) return;
        setError(identityErrorText(failure, "Failed to sign in"));
        setLoading(false);
      },
      { restoring: wasSignedIn() },
    );
    return () => {
      active = false;
      unsubscribe();
    };
  }, [identity]);

  return { user, setUser, loading, error, setError };
}
