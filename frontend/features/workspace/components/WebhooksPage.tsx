import { ArrowLeft, Trash2 } from "lucide-react";
import { useState, type FormEvent } from "react";
import { useNavigate } from "react-router";
import type { Webhook } from "../api/developer-service";
import { useWebhooks } from "../hooks/useDeveloperSettings";
import { webhookUrlError } from "../lib/webhook-url";
import { ConfirmDialog } from "../../../shared/components/ConfirmDialog";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { WebhookSwitch } from "./WebhookSwitch";

function lastTriggered(iso: string | undefined): string {
  if (!iso) return "Never";
  const date = new Date(iso);
  return date.toLocaleString("en-US", {
    month: "short",
    day: "numeric",
    hour: "2-digit",
    minute: "2-digit",
  });
}

const shortUrl = (url: string) => (url.length > 60 ? `${url.slice(0, 60)}...` : url);

/** Webhooks the backend calls when recordings have been processed. */
export function WebhooksPage() {
  const navigate = useNavigate();
  const hooks = useWebhooks();
  const [adding, setAdding] = useState(false);
  const [url, setUrl] = useState("");
  const [urlError, setUrlError] = useState<string | null>(null);
  const [toDelete, setToDelete] = useState<Webhook | null>(null);

  const closeAdd = () => {
    setAdding(false);
    setUrl("");
    setUrlError(null);
  };
  const add = async (event: FormEvent) => {
    event.preventDefault();
    const error = webhookUrlError(url);
    setUrlError(error);
    if (error) return;
    try {
      const { warning } = await hooks.createWebhook({ webhookUrl: url.trim(), isEnabled: true });
      if (warning) window.alert(warning);
      closeAdd();
    } catch (failure) {
      console.error("Failed to create webhook:", failure);
      window.alert("Failed to create webhook. Please check the URL and try again.");
    }
  };
  const toggle = (hook: Webhook) =>
    hooks
      .updateWebhook({ id: hook.id, data: { isEnabled: !hook.isEnabled } })
      .catch((error: unknown) => {
        console.error("Failed to update webhook:", error);
      });
  const remove = async () => {
    if (!toDelete) return;
    try {
      await hooks.deleteWebhook(toDelete.id);
      setToDelete(null);
    } catch (error) {
      console.error("Failed to delete webhook:", error);
      window.alert("Failed to delete webhook. Please try again.");
    }
  };

  return (
    <div className="flex flex-col gap-4 p-6">
      <header className="flex items-center gap-3">
        <button
          type="button"
          aria-label="Back"
          onClick={() => void navigate("/app/settings/developers")}
        >
          <ArrowLeft className="h-5 w-5" aria-hidden />
        </button>
        <h1 className="flex-1 text-xl font-semibold">Webhooks</h1>
        <button
          type="button"
          className="rounded-lg bg-neutral-900 px-3 py-1.5 text-sm text-white"
          onClick={() => setAdding(true)}
        >
          Add Webhook
        </button>
      </header>
      {hooks.isLoading ? (
        <ul aria-busy="true" className="flex flex-col gap-2">
          {[0, 1, 2].map((row) => (
            <li key={row} className="h-14 animate-pulse rounded-lg bg-neutral-100" />
          ))}
        </ul>
      ) : hooks.webhooks.length === 0 ? (
        <div className="py-16 text-center">
          <p className="font-medium">No webhooks configured</p>
          <p className="text-sm text-neutral-500">Add a webhook to receive recording events</p>
        </div>
      ) : (
        <ul className="flex flex-col gap-2">
          {hooks.webhooks.map((hook) => (
            <li
              key={hook.id}
              className="flex items-center gap-3 rounded-lg border border-neutral-200 p-3"
            >
              <div className="min-w-0 flex-1">
                <p className="truncate font-mono text-sm">
                  {hook.webhookUrl}
                  {hook.lastError && (
                    <span className="ml-2 rounded bg-red-100 px-1 text-xs text-red-700">Error</span>
                  )}
                </p>
                <p className="text-xs text-neutral-500">{`Last triggered: ${lastTriggered(hook.lastTriggeredAt)}`}</p>
                {hook.lastError && <p className="text-xs text-red-600">{hook.lastError}</p>}
              </div>
              <WebhookSwitch enabled={hook.isEnabled} onChange={() => void toggle(hook)} />
              <button
                type="button"
                aria-label="Delete webhook"
                title="Delete webhook"
                onClick={() => setToDelete(hook)}
              >
                <Trash2 className="h-4 w-4" aria-hidden />
              </button>
            </li>
          ))}
        </ul>
      )}
      {adding && (
        <ModalFrame
          title="Add Webhook"
          description="Configure a new webhook endpoint"
          onClose={closeAdd}
          closeButton={false}
          panelClassName="max-w-sm"
        >
          <form noValidate onSubmit={(event) => void add(event)}>
            <label className="block text-sm font-medium">
              Webhook URL
              <input
                type="url"
                // eslint-disable-next-line jsx-a11y-x/no-autofocus -- the dialog opens to type the address
                autoFocus
                placeholder="https://..."
                value={url}
                aria-invalid={urlError !== null}
                onChange={(event) => {
                  setUrl(event.target.value);
                  setUrlError(null);
                }}
                className="mt-1 w-full rounded-lg border border-neutral-300 px-2 py-1.5"
              />
            </label>
            {urlError ? (
              <p role="alert" className="mt-1 text-xs text-red-600">
                {urlError}
              </p>
            ) : (
              <p className="mt-1 text-xs text-neutral-500">
                We&apos;ll send POST requests to this URL when recordings are processed
              </p>
            )}
            <div className="mt-6 flex justify-end gap-2">
              <button type="button" onClick={closeAdd}>
                Cancel
              </button>
              <button type="submit" disabled={hooks.isCreating || url.trim() === ""}>
                Add Webhook
              </button>
            </div>
          </form>
        </ModalFrame>
      )}
      {toDelete && (
        <ConfirmDialog
          title="Delete Webhook"
          confirmLabel="Delete Webhook"
          busy={hooks.isDeleting}
          onConfirm={() => void remove()}
          onClose={() => setToDelete(null)}
        >
          {`Are you sure you want to delete this webhook? ${shortUrl(toDelete.webhookUrl)}`}
        </ConfirmDialog>
      )}
    </div>
  );
}
