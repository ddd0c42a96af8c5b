import { useEffect, useState } from "react";
import { useLocation, useNavigate, useSearchParams } from "react-router";
import { toastSuccess } from "../../../../shared/lib/toasts";
import type { TaskProvider } from "../../api/integration-export";
import { useIntegrationConnections } from "../../hooks/useIntegrationConnections";
import { INTEGRATION_LABELS } from "../../lib/integration-flow";
import { ConfirmDialog } from "../../../../shared/components/ConfirmDialog";
import { PageHeader } from "../PageHeader";
import { SETTINGS_DIALOGS } from "../settings/settings-dialogs";
import { ClickUpDefaultListPicker } from "./ClickUpDefaultListPicker";
import { IntegrationCard } from "./IntegrationCard";
import { ProviderLogo } from "./ProviderLogo";

const CARDS: { provider: TaskProvider; description: string; logo: string }[] = [
  { provider: "clickup", description: "Sync action items to ClickUp", logo: "/click-up.png" },
  { provider: "linear", description: "Export action items as Linear issues", logo: "/Linear.png" },
  { provider: "ticktick", description: "Sync action items to TickTick", logo: "/ticktick.png" },
  { provider: "todoist", description: "Sync action items to Todoist", logo: "/todoist.png" },
];

const MEMORY_IMPORT = "memory-import";

// A browser-mode flow comes back here through the callback page with what was connected.
function useReturnedConnection() {
  const location = useLocation();
  const navigate = useNavigate();
  const [params, setParams] = useSearchParams();
  useEffect(() => {
    const state = location.state as { connected?: string; label?: string } | null;
    if (state?.connected && state.label) {
      toastSuccess(`${state.label} connected successfully`);
      void navigate(location.pathname + location.search, { replace: true, state: null });
    } else if (params.get("connected") && params.get("label")) {
      toastSuccess(`${params.get("label")} connected successfully`);
      setParams(
        (current) => {
          const next = new URLSearchParams(current);
          next.delete("connected");
          next.delete("label");
          return next;
        },
        { replace: true },
      );
    }
  }, [location, navigate, params, setParams]);
}

/** Task managers that action items are exported to, connected through the backend. */
export function IntegrationsPage() {
  useReturnedConnection();
  const [, setParams] = useSearchParams();
  const page = useIntegrationConnections();
  const [confirm, setConfirm] = useState<{ provider: TaskProvider; accountId?: string } | null>(
    null,
  );
  const confirmLabel = confirm ? INTEGRATION_LABELS[confirm.provider] : "";

  return (
    <div className="flex flex-col gap-6 p-6">
      <PageHeader title="Integrations" back="/app/settings" />
      {SETTINGS_DIALOGS[MEMORY_IMPORT] && (
        <section aria-label="Import">
          <h2 className="mb-2 text-sm font-semibold text-neutral-500">Import</h2>
          <div className="flex items-center gap-3 rounded-xl border border-neutral-200 p-4">
            <ProviderLogo src="/chatgpt.png" label="ChatGPT Memory" />
            <div className="min-w-0 flex-1">
              <p className="font-medium">ChatGPT Memory</p>
              <p className="text-xs text-neutral-500">
                Import saved ChatGPT memory into your profile
              </p>
            </div>
            <button
              type="button"
              className="rounded-lg border border-neutral-300 px-3 py-1.5 text-sm"
              onClick={() =>
                setParams((current) => ({ ...Object.fromEntries(current), open: MEMORY_IMPORT }))
              }
            >
              Import
            </button>
          </div>
        </section>
      )}
      <section aria-label="Task Management" className="flex flex-col gap-3">
        <h2 className="text-sm font-semibold text-neutral-500">Task Management</h2>
        {CARDS.map(({ provider, description, logo }) => {
          const status = page.statuses[provider];
          const account = status?.accounts[0];
          return (
            <IntegrationCard
              key={provider}
              label={INTEGRATION_LABELS[provider]}
              description={description}
              logo={logo}
              status={status}
              loading={status === undefined}
              connecting={page.connecting === provider}
              disconnecting={page.disconnecting !== null}
              onConnect={() => void page.connect(provider)}
              onDisconnect={(accountId) => setConfirm({ provider, accountId })}
            >
              {provider === "clickup" && account && (
                <ClickUpDefaultListPicker
                  account={account}
                  onSaved={() => void page.refreshStatus("clickup")}
                />
              )}
            </IntegrationCard>
          );
        })}
      </section>
      {confirm && (
        <ConfirmDialog
          title={`Disconnect ${confirmLabel}`}
          subtitle="This will remove the connection"
          confirmLabel="Disconnect"
          busy={page.disconnecting !== null}
          onConfirm={() =>
            void page
              .disconnect(confirm.provider, confirm.accountId)
              .finally(() => setConfirm(null))
          }
          onClose={() => setConfirm(null)}
        >
          {`Are you sure you want to disconnect ${confirmLabel}? You can reconnect at any time.`}
        </ConfirmDialog>
      )}
    </div>
  );
}
