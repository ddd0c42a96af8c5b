import { isDesktopShell } from "@shell";
import { useEffect, useRef, useState } from "react";
import { useNavigate } from "react-router";
import { NetworkRequesterError } from "../../../shared/api/network-requester";
import { useAuth } from "../../auth";
import { APP_WEB_ORIGINS } from "../config";
import { integrationCallbackLink, returnTarget } from "../lib/callback-hand-over";
import {
  decodeOAuthState,
  INTEGRATION_PROVIDERS,
  type IntegrationProvider,
} from "../lib/oauth-state";
import type { CodeExchange } from "../api/exchange-integration-code";

export const REDIRECT_URI_KEY = "murvel_oauth_redirect_uri";

export type CallbackStatus = "redirecting" | "exchanging" | "done" | "error";

export interface IntegrationCallbackDependencies {
  exchange(provider: IntegrationProvider, exchange: CodeExchange): Promise<void>;
  /** Leaves the page for another address: the deep link, or another origin of the app. */
  openAddress(address: string): void;
}

function serverError(error: unknown): string | null {
  if (!(error instanceof NetworkRequesterError)) return null;
  const data = error.data as { error?: unknown } | null;
  return typeof data?.error === "string" && data.error !== "" ? data.error : null;
}

function takeRedirectUri(): string | undefined {
  try {
    const stored = sessionStorage.getItem(REDIRECT_URI_KEY) ?? undefined;
    sessionStorage.removeItem(REDIRECT_URI_KEY);
    return stored;
  } catch {
    return undefined;
  }
}

interface Outcome {
  status: "done" | "error";
  error: string | null;
}

/**
 * Finishes an integration's authorisation: a desktop flow is handed to the app through its
 * deep link; a browser flow exchanges the code here and returns to the integrations settings.
 * Runs once per page; nothing is retried.
 */
export function useIntegrationCallback(
  search: string,
  dependencies: IntegrationCallbackDependencies,
) {
  const { loading: sessionLoading } = useAuth();
  const navigate = useNavigate();
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const started = useRef(false);
  const latest = useRef({ dependencies, navigate });
  useEffect(() => {
    latest.current = { dependencies, navigate };
  });

  const params = new URLSearchParams(search);
  const code = params.get("code");
  const state = params.get("state");
  const payload = state ? decodeOAuthState(state) : null;
  const deepLink = code && state ? integrationCallbackLink(code, state) : null;
  const handOverLink =
    deepLink && (payload?.platform === "desktop" || isDesktopShell()) ? deepLink : null;
  const provider = payload?.provider ?? null;
  const origin = payload?.origin ?? null;

  let status: CallbackStatus;
  let error: string | null = null;
  if (!code || !state) {
    status = "error";
    error = "OAuth callback is missing required parameters.";
  } else if (handOverLink) {
    status = "done";
  } else if (sessionLoading) {
    status = "redirecting";
  } else if (!provider) {
    status = "error";
    error = "Could not determine integration provider.";
  } else {
    status = outcome?.status ?? "exchanging";
    error = outcome?.error ?? null;
  }
  const exchanging = status === "exchanging";

  useEffect(() => {
    if (!handOverLink || started.current) return;
    started.current = true;
    latest.current.dependencies.openAddress(handOverLink);
  }, [handOverLink]);

  useEffect(() => {
    if (!exchanging || !code || !state || !provider || started.current) return;
    started.current = true;
    const label = INTEGRATION_PROVIDERS[provider];
    const redirectUri = takeRedirectUri();
    latest.current.dependencies
      .exchange(provider, { code, state, ...(redirectUri ? { redirect_uri: redirectUri } : {}) })
      .then(() => {
        const target = returnTarget(
          origin,
          window.location.origin,
          APP_WEB_ORIGINS,
          provider,
          label,
        );
        if (target.kind === "address") latest.current.dependencies.openAddress(target.address);
        else void latest.current.navigate(target.path, { replace: true, state: target.state });
        setOutcome({ status: "done", error: null });
      })
      .catch((failure: unknown) => {
        console.error("OAuth code exchange failed:", failure);
        setOutcome({
          status: "error",
          error: serverError(failure) ?? `Failed to connect ${label}.`,
        });
      });
  }, [exchanging, code, state, provider, origin]);

  return { status, error, deepLink };
}
