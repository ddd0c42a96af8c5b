import { Loader2 } from "lucide-react";
import type { ReactNode } from "react";
import type { IntegrationStatus } from "../../api/integrations-service";
import { ProviderLogo } from "./ProviderLogo";

export interface IntegrationCardProps {
  label: string;
  description: string;
  logo: string;
  status: IntegrationStatus | undefined;
  loading: boolean;
  connecting: boolean;
  disconnecting: boolean;
  onConnect(): void;
  onDisconnect(accountId: string | undefined): void;
  /** Shown only while connected. */
  children?: ReactNode;
}

function accountLine(status: IntegrationStatus): string | null {
  const account = status.accounts[0];
  if (!account) return null;
  if (account.display_name) {
    return account.email ? `${account.display_name} (${account.email})` : account.display_name;
  }
  return account.email ?? null;
}

export function IntegrationCard(props: IntegrationCardProps) {
  const { label, description, logo, status, loading, connecting, disconnecting, children } = props;
  if (loading) {
    return (
      <div
        aria-busy="true"
        aria-label={label}
        className="h-20 animate-pulse rounded-xl bg-neutral-100"
      />
    );
  }
  const connected = status?.connected === true;
  return (
    <section aria-label={label} className="rounded-xl border border-neutral-200 p-4">
      <div className="flex items-center gap-3">
        <ProviderLogo src={logo} label={label} />
        <div className="min-w-0 flex-1">
          <p className="flex items-center gap-2 font-medium">
            {label}
            {connected && (
              <span className="rounded bg-emerald-100 px-1.5 text-xs text-emerald-700">
                Connected
              </span>
            )}
          </p>
          <p className="text-xs text-neutral-500">
            {connected ? accountLine(status) : description}
          </p>
        </div>
        {connected ? (
          <button
            type="button"
            disabled={disconnecting}
            onClick={() => props.onDisconnect(status.accounts[0]?.id)}
            className="rounded-lg border border-neutral-300 px-3 py-1.5 text-sm"
          >
            Disconnect
          </button>
        ) : (
          <button
            type="button"
            disabled={connecting}
            onClick={props.onConnect}
            className="flex items-center gap-1 rounded-lg bg-neutral-900 px-3 py-1.5 text-sm text-white disabled:opacity-60"
          >
            {connecting && <Loader2 className="h-4 w-4 animate-spin" aria-hidden />}
            Connect
          </button>
        )}
      </div>
      {connected && children}
    </section>
  );
}
