import { isDesktopShell, listen, onOpenUrl } from "@shell";
import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useRef, useState } from "react";
import { NetworkRequesterError } from "../../../shared/api/network-requester";
import { useShellSubscription } from "../../../shared/hooks/useShellSubscription";
import { openExternalUrl } from "../../../shared/lib/open-external-url";
import { toastError, toastSuccess, toastWarning } from "../../../shared/lib/toasts";
import {
  integrationStatusesQueryKey,
  TASK_PROVIDERS,
  type TaskProvider,
} from "../api/integration-export";
import { integrationsService, type IntegrationStatus } from "../api/integrations-service";
import { INTEGRATION_AUTHORIZE_URLS } from "../config";
import {
  buildAuthorizeUrl,
  INTEGRATION_LABELS,
  judgeCallback,
  type PendingOAuth,
} from "../lib/integration-flow";

export const OAUTH_REDIRECT_STORAGE_KEY = "murvel_oauth_redirect_uri";
export const FOREIGN_CALLBACK_TEXT = "This connection was not started here";

const NOT_CONNECTED: IntegrationStatus = { connected: false, accounts: [] };

function errorBodyText(error: unknown): string | null {
  if (error instanceof NetworkRequesterError) {
    const body = error.data as { error?: unknown } | null;
    if (typeof body?.error === "string" && body.error) return body.error;
  }
  return null;
}

/** The integrations page's state: each provider's status, connecting, callbacks, disconnecting. */
export function useIntegrationConnections() {
  const queryClient = useQueryClient();
  const [statuses, setStatuses] = useState<Partial<Record<TaskProvider, IntegrationStatus>>>({});
  const [connecting, setConnecting] = useState<TaskProvider | null>(null);
  const [disconnecting, setDisconnecting] = useState<TaskProvider | null>(null);
  // A ref: a link delivered twice (both deep-link events) must find the flow already taken.
  const pending = useRef<PendingOAuth | null>(null);
  const live = useRef(true);
  useEffect(() => {
    live.current = true;
    return () => {
      live.current = false;
      pending.current = null;
    };
  }, []);

  const fetchStatus = useCallback(async (provider: TaskProvider) => {
    try {
      const status = await integrationsService.status(provider);
      if (live.current) setStatuses((all) => ({ ...all, [provider]: status }));
    } catch (error) {
      console.error(`Failed to fetch ${provider} status:`, error);
      if (live.current) setStatuses((all) => ({ ...all, [provider]: NOT_CONNECTED }));
    }
  }, []);
  useEffect(() => {
    TASK_PROVIDERS.forEach((provider) => void fetchStatus(provider));
  }, [fetchStatus]);

  // Exports read the connection flags from their own cache entry; it must not lag a change here.
  const changed = useCallback(
    (provider: TaskProvider) => {
      void fetchStatus(provider);
      void queryClient.invalidateQueries({ queryKey: integrationStatusesQueryKey });
    },
    [fetchStatus, queryClient],
  );

  const connect = async (provider: TaskProvider) => {
    setConnecting(provider);
    try {
      const desktop = isDesktopShell();
      const answer = await integrationsService.oauthState(
        provider,
        desktop ? "desktop" : "web",
        desktop ? undefined : window.location.origin,
      );
      if (!answer.state || !answer.client_id) throw new Error("Invalid OAuth state from server");
      pending.current = { provider, state: answer.state, redirectUri: answer.redirect_uri };
      const url = buildAuthorizeUrl(
        INTEGRATION_AUTHORIZE_URLS[provider],
        provider,
        answer.client_id,
        answer.scope,
        answer.state,
        answer.redirect_uri,
      );
      if (desktop) {
        await openExternalUrl(url);
      } else {
        if (answer.redirect_uri)
          sessionStorage.setItem(OAUTH_REDIRECT_STORAGE_KEY, answer.redirect_uri);
        window.location.assign(url);
      }
    } catch (error) {
      console.error(`Failed to start ${provider} OAuth:`, error);
      const unconfigured = error instanceof NetworkRequesterError && error.status === 503;
      toastError(
        unconfigured
          ? `${INTEGRATION_LABELS[provider]} integration is not configured`
          : "Failed to start connection",
      );
      setConnecting(null);
    }
  };

  const handleCallback = useCallback(
    async (url: string) => {
      const flow = pending.current;
      const verdict = judgeCallback(url, flow);
      if (verdict.kind === "ignore" || !flow) return;
      if (verdict.kind === "foreign") {
        console.warn("[OAuth] A callback without this flow's state was ignored");
        toastWarning(FOREIGN_CALLBACK_TEXT);
        return;
      }
      pending.current = null;
      if (verdict.kind === "missing-code") {
        toastError("OAuth callback missing authorization code");
        if (live.current) setConnecting(null);
        return;
      }
      const label = INTEGRATION_LABELS[flow.provider];
      setConnecting(flow.provider);
      try {
        await integrationsService.exchangeCode(flow.provider, {
          code: verdict.code,
          state: verdict.state,
          ...(flow.redirectUri ? { redirect_uri: flow.redirectUri } : {}),
        });
        if (live.current) {
          toastSuccess(`${label} connected successfully`);
          changed(flow.provider);
        }
      } catch (error) {
        console.error("OAuth exchange error:", error instanceof Error ? error.message : error);
        toastError(errorBodyText(error) ?? "Failed to connect account");
      } finally {
        if (live.current) setConnecting(null);
      }
    },
    [changed],
  );

  // Only the desktop app receives links; a browser completes the flow on the callback page.
  const desktop = isDesktopShell();
  const onLinks = useCallback(
    () => onOpenUrl((urls) => urls[0] && void handleCallback(urls[0])),
    [handleCallback],
  );
  const onForwarded = useCallback(
    () => listen<string>("deep-link-received", (event) => void handleCallback(event.payload)),
    [handleCallback],
  );
  useShellSubscription(desktop ? onLinks : null, "Failed to listen for deep links");
  useShellSubscription(desktop ? onForwarded : null, "Failed to listen for deep links");

  const disconnect = async (provider: TaskProvider, accountId: string | undefined) => {
    setDisconnecting(provider);
    try {
      await integrationsService.disconnect(provider, accountId);
      toastSuccess(`${INTEGRATION_LABELS[provider]} disconnected`);
      changed(provider);
    } catch (error) {
      console.error(`Failed to disconnect ${provider}:`, error);
      toastError(errorBodyText(error) ?? "Failed to disconnect");
    } finally {
      if (live.current) setDisconnecting(null);
    }
  };

  return { statuses, connecting, disconnecting, connect, disconnect, refreshStatus: fetchStatus };
}
