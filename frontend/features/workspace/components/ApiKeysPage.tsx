import { Check, Copy, KeyRound, Loader2, Trash2 } from "lucide-react";
import { useEffect, useState, type FormEvent } from "react";
import { copyText } from "../../../shared/lib/copy-text";
import type { ApiKey } from "../api/developer-service";
import { useApiKeys } from "../hooks/useDeveloperSettings";
import { formatDeletedDate } from "../lib/trash-format";
import { ConfirmDialog } from "../../../shared/components/ConfirmDialog";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { PageHeader } from "./PageHeader";

const dateOr = (iso: string | undefined) => (iso ? formatDeletedDate(iso) || "Never" : "Never");

// The secret lives only in this dialog's props: "Done" unmounts it and drops the mutation's copy.
// Only "Done" closes it, so that no stray key or click loses a key that is never shown again.
function CreatedKeyDialog({ secret, onDone }: { secret: string; onDone(): void }) {
  const [copied, setCopied] = useState(false);
  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), 2_000);
    return () => clearTimeout(timer);
  }, [copied]);
  const copy = async () => {
    if ((await copyText(secret)) === "copied") setCopied(true);
  };
  return (
    <ModalFrame
      title="API Key Created"
      description={
        <span className="text-amber-700">Copy it now - you won&apos;t see it again</span>
      }
    >
      <div className="flex items-center gap-2 rounded-lg bg-neutral-100 p-2">
        <code data-testid="created-api-key" className="min-w-0 flex-1 break-all text-sm">
          {secret}
        </code>
        <button type="button" aria-label="Copy key" onClick={() => void copy()}>
          {copied ? (
            <Check className="h-4 w-4 text-emerald-600" aria-hidden />
          ) : (
            <Copy className="h-4 w-4" aria-hidden />
          )}
        </button>
      </div>
      <div className="mt-6 flex justify-end">
        <button
          type="button"
          className="rounded-lg bg-neutral-900 px-3 py-1.5 text-sm text-white"
          onClick={onDone}
        >
          Done
        </button>
      </div>
    </ModalFrame>
  );
}

function KeyRow({
  apiKey,
  revoking,
  onRevoke,
}: {
  apiKey: ApiKey;
  revoking: boolean;
  onRevoke(): void;
}) {
  return (
    <li className="flex items-center gap-3 rounded-lg border border-neutral-200 p-3">
      <KeyRound className="h-5 w-5 text-neutral-400" aria-hidden />
      <div className="min-w-0 flex-1">
        <p className="font-medium">{apiKey.name}</p>
        <code className="rounded bg-neutral-100 px-1 text-xs">{`${apiKey.keyPrefix}...`}</code>
        <p className="text-xs text-neutral-500">
          {`Created ${dateOr(apiKey.createdAt)}`}
          {apiKey.lastUsedAt && ` • Last used ${dateOr(apiKey.lastUsedAt)}`}
        </p>
      </div>
      <button
        type="button"
        aria-label="Revoke key"
        title="Revoke key"
        disabled={revoking}
        onClick={onRevoke}
      >
        <Trash2 className="h-4 w-4" aria-hidden />
      </button>
    </li>
  );
}

/** Personal API keys: the whole key is shown once, right after it is created. */
export function ApiKeysPage() {
  const keys = useApiKeys();
  const [creating, setCreating] = useState(false);
  const [name, setName] = useState("");
  const [secret, setSecret] = useState<string | null>(null);
  const [toRevoke, setToRevoke] = useState<ApiKey | null>(null);

  const closeCreate = () => {
    setCreating(false);
    setName("");
  };
  const create = async (event: FormEvent) => {
    event.preventDefault();
    if (!name.trim()) return;
    try {
      const created = await keys.createApiKey({ name: name.trim() });
      closeCreate();
      setSecret(created.key ?? null);
    } catch (error) {
      console.error("Failed to create API key:", error);
      window.alert("Failed to create API key. Please try again.");
    }
  };
  const done = () => {
    setSecret(null);
    keys.forgetCreatedKey();
  };
  const revoke = async () => {
    if (!toRevoke) return;
    try {
      await keys.revokeApiKey(toRevoke.id);
      setToRevoke(null);
    } catch (error) {
      console.error("Failed to revoke API key:", error);
      window.alert("Failed to revoke API key. Please try again.");
    }
  };

  return (
    <div className="flex flex-col gap-4 p-6">
      <PageHeader title="API Keys" back="/app/settings/developers">
        <button
          type="button"
          className="rounded-lg bg-neutral-900 px-3 py-1.5 text-sm text-white"
          onClick={() => setCreating(true)}
        >
          Create Key
        </button>
      </PageHeader>
      {keys.isLoading ? (
        <ul aria-busy="true" className="flex flex-col gap-2">
          {[0, 1, 2].map((row) => (
            <li key={row} className="h-16 animate-pulse rounded-lg bg-neutral-100" />
          ))}
        </ul>
      ) : keys.apiKeys.length === 0 ? (
        <div className="py-16 text-center">
          <p className="font-medium">No API keys yet</p>
          <p className="text-sm text-neutral-500">Create an API key to access the Murvel API</p>
        </div>
      ) : (
        <ul className="flex flex-col gap-2">
          {keys.apiKeys.map((apiKey) => (
            <KeyRow
              key={apiKey.id}
              apiKey={apiKey}
              revoking={keys.isRevoking}
              onRevoke={() => setToRevoke(apiKey)}
            />
          ))}
        </ul>
      )}
      <p className="text-xs text-neutral-500">
        <strong>Note:</strong> API keys grant access to your recordings. Keep them secure and never
        share them publicly.
      </p>
      {creating && (
        <ModalFrame
          title="Create API Key"
          description="Generate a new API key"
          onClose={closeCreate}
          closeButton={false}
        >
          <form onSubmit={(event) => void create(event)}>
            <label className="block text-sm font-medium">
              Key Name
              <input
                // eslint-disable-next-line jsx-a11y-x/no-autofocus -- the dialog opens to type the name
                autoFocus
                placeholder="My Integration"
                value={name}
                onChange={(event) => setName(event.target.value)}
                className="mt-1 w-full rounded-lg border border-neutral-300 px-2 py-1.5"
              />
            </label>
            <p className="mt-1 text-xs text-neutral-500">
              Give your key a descriptive name to identify its purpose
            </p>
            <div className="mt-6 flex justify-end gap-2">
              <button type="button" onClick={closeCreate}>
                Cancel
              </button>
              <button
                type="submit"
                disabled={keys.isCreating || name.trim() === ""}
                className="flex items-center gap-1 rounded-lg bg-neutral-900 px-3 py-1.5 text-sm text-white disabled:opacity-60"
              >
                {keys.isCreating && <Loader2 className="h-4 w-4 animate-spin" aria-hidden />}
                Create Key
              </button>
            </div>
          </form>
        </ModalFrame>
      )}
      {secret && <CreatedKeyDialog secret={secret} onDone={done} />}
      {toRevoke && (
        <ConfirmDialog
          title="Revoke API Key"
          confirmLabel="Revoke Key"
          busy={keys.isRevoking}
          onConfirm={() => void revoke()}
          onClose={() => setToRevoke(null)}
        >
          {`Are you sure you want to revoke "${toRevoke.name}"? Any applications using this key will no longer be able to access the API.`}
        </ConfirmDialog>
      )}
    </div>
  );
}
