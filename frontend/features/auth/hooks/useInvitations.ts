import { useCallback, useEffect, useRef, useState } from "react";
import { acceptInvitation } from "../api/accept-invitation";
import { queryClient } from "../../../shared/query/query-client";
import type { AuthUser } from "../../../shared/identity/auth-user";
import { takeInvitationFromAddress } from "../lib/invitation-address";
import {
  clearPendingInvitation,
  readPendingInvitation,
  storePendingInvitation,
} from "../lib/pending-invitation";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";

export const INVITE_TOKEN_STORED_EVENT = "invite-token-stored";

function initialToken(): string | null {
  const fromAddress = takeInvitationFromAddress();
  if (fromAddress) {
    storePendingInvitation(fromAddress);
    return fromAddress;
  }
  return readPendingInvitation();
}

/**
 * Invitation tokens wait until a user is signed in; joining a team then takes that user's
 * confirmation, since the link may have come from anyone.
 */
export function useInvitations(user: AuthUser | null) {
  const [token, setToken] = useState<string | null>(initialToken);
  const [accepting, setAccepting] = useState(false);
  const signedIn = useRef(user !== null);
  useEffect(() => {
    signedIn.current = user !== null;
  }, [user]);

  const offer = useCallback((offered: string) => {
    storePendingInvitation(offered);
    setToken(offered);
  }, []);

  const forget = useCallback(() => {
    clearPendingInvitation();
    setToken(null);
  }, []);

  useEffect(() => {
    const lookAtAddress = () => {
      const found = takeInvitationFromAddress();
      if (found) offer(found);
    };
    const onStored = (event: Event) => {
      const stored = (event as CustomEvent<{ token?: unknown }>).detail?.token;
      if (typeof stored === "string" && stored !== "" && signedIn.current) offer(stored);
    };
    const events = ["popstate", "hashchange", "focus"] as const;
    events.forEach((name) => window.addEventListener(name, lookAtAddress));
    window.addEventListener(INVITE_TOKEN_STORED_EVENT, onStored);
    return () => {
      events.forEach((name) => window.removeEventListener(name, lookAtAddress));
      window.removeEventListener(INVITE_TOKEN_STORED_EVENT, onStored);
    };
  }, [offer]);

  const confirm = useCallback(async () => {
    if (!token) return;
    setAccepting(true);
    try {
      await acceptInvitation(token);
      toastSuccess("Invitation accepted");
      // The new organisation changes what every query answers.
      void queryClient.invalidateQueries();
    } catch (error) {
      console.error("[Invite] Failed to accept invitation:", error);
      toastError("Failed to accept invitation");
    } finally {
      // A failed token is not tried again.
      forget();
      setAccepting(false);
    }
  }, [token, forget]);

  return { invitation: user ? token : null, accepting, offer, confirm, decline: forget };
}
