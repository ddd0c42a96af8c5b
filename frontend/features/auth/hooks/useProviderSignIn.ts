import { isDesktopShell } from "@shell";
import { useCallback, useEffect, useRef, useState } from "react";
import type { DesktopProvider } from "../api/desktop-sign-in";
import { PROVIDER_NAMES } from "../../../shared/identity/identity";
import { errorMessage } from "../../../shared/lib/error-message";
import { BrowserNotOpenedError } from "../../../shared/lib/open-external-url";
import { useAuth } from "./useAuth";
import { useWindowFocused } from "../../../shared/hooks/useWindowFocused";

export const MAX_WAIT_MS = 60_000;
export const RETURN_WAIT_MS = 5_000;

/**
 * The Google and Apple buttons. A desktop sign-in finishes in the system browser, so the page
 * cannot know whether the user gave up: it gives the buttons back 5 seconds after the window
 * is focused again, or after a minute at most.
 */
export function useProviderSignIn() {
  const { user, signInWithGoogle, signInWithApple } = useAuth();
  const [signingIn, setSigningIn] = useState<DesktopProvider | null>(null);
  const [localError, setLocalError] = useState<string | null>(null);
  // The sign-in page's address when no browser could be started for it: the user opens it by hand.
  const [manualAddress, setManualAddress] = useState<string | null>(null);
  const maxTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const returnTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const signingInRef = useRef<DesktopProvider | null>(null);
  const focused = useWindowFocused();
  const desktop = isDesktopShell();

  const update = useCallback((provider: DesktopProvider | null) => {
    signingInRef.current = provider;
    setSigningIn(provider);
  }, []);

  const cancelTimers = useCallback(() => {
    clearTimeout(maxTimer.current);
    clearTimeout(returnTimer.current);
  }, []);

  useEffect(() => cancelTimers, [cancelTimers]);

  useEffect(() => {
    if (user && signingInRef.current) {
      cancelTimers();
      update(null);
    }
  }, [user, cancelTimers, update]);

  useEffect(() => {
    if (!desktop || !focused || !signingInRef.current) return;
    clearTimeout(returnTimer.current);
    returnTimer.current = setTimeout(() => {
      if (!signingInRef.current) return;
      console.info("OAuth timeout: user returned but no auth callback received");
      clearTimeout(maxTimer.current);
      update(null);
    }, RETURN_WAIT_MS);
  }, [desktop, focused, update]);

  const start = useCallback(
    async (provider: DesktopProvider) => {
      setLocalError(null);
      setManualAddress(null);
      update(provider);
      cancelTimers();
      if (desktop) {
        maxTimer.current = setTimeout(() => {
          if (!signingInRef.current) return;
          console.info("OAuth max timeout reached");
          setLocalError("Sign-in timed out. Please try again.");
          clearTimeout(returnTimer.current);
          update(null);
        }, MAX_WAIT_MS);
      }
      try {
        await (provider === "google" ? signInWithGoogle() : signInWithApple());
        if (!desktop) {
          cancelTimers();
          update(null);
        }
      } catch (error) {
        if (error instanceof BrowserNotOpenedError) setManualAddress(error.url);
        setLocalError(
          errorMessage(
            error,
            `Failed to start ${PROVIDER_NAMES[provider]} sign-in. Check that the backend is running.`,
          ),
        );
        cancelTimers();
        update(null);
      }
    },
    [desktop, signInWithGoogle, signInWithApple, cancelTimers, update],
  );

  return { signingIn, localError, manualAddress, start };
}
