import { Copy } from "lucide-react";
import { useState, type ReactNode } from "react";
import { writeText } from "@shell";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { useFadeMount } from "../../../shared/hooks/useFadeMount";
import { openExternalUrl } from "../../../shared/lib/open-external-url";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import { ASK_SETTINGS } from "../lib/ask-settings";

export const MCP_TOOLS = [
  "get_murvel_conversation",
  "search_murvel_conversations",
  "search_murvel_conversations_timerange",
  "search_murvel_actionitems",
];

function CopyRow({ label, value }: { label: string; value: string }) {
  const copy = async () => {
    try {
      await writeText(value);
      toastSuccess(`${label} copied to clipboard`);
    } catch (error) {
      console.error(`Failed to copy ${label}`, error);
      toastError(`Failed to copy ${label.toLowerCase()}`);
    }
  };
  return (
    <button
      type="button"
      onClick={() => void copy()}
      className="flex w-full items-center justify-between rounded-lg border border-neutral-200 px-3 py-2 text-left text-sm"
    >
      <span>
        <span className="block text-xs text-neutral-500">{label}</span>
        <span className="font-mono break-all">{value}</span>
      </span>
      <Copy size={14} />
    </button>
  );
}

// Fades out over 150 ms before it goes; opening again during the fade keeps it.
function Dialog({
  open,
  title,
  onClose,
  children,
}: {
  open: boolean;
  title: string;
  onClose: () => void;
  children: ReactNode;
}) {
  const { mounted, visible } = useFadeMount(open, 150);
  if (!mounted) return null;
  return (
    <ModalFrame
      title={title}
      onClose={onClose}
      closeButton={false}
      panelClassName={`max-w-[440px] items-start gap-3 transition-transform duration-150 ${visible ? "scale-100" : "scale-95"}`}
      frameClassName={`transition-opacity duration-150 ${visible ? "opacity-100" : "opacity-0"}`}
    >
      {children}
      <button
        type="button"
        onClick={onClose}
        className="rounded-full border border-neutral-200 px-4 py-1.5 text-sm"
      >
        Close
      </button>
    </ModalFrame>
  );
}

export function ConnectClaudeDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const settings = `${ASK_SETTINGS.claudeSite}/settings/connectors?${new URLSearchParams({ modal: "add-custom-connector" }).toString()}`;
  return (
    <Dialog open={open} title="Connect Claude" onClose={onClose}>
      <p className="text-sm text-neutral-600">
        Add the connector to let Claude access your Murvel account
      </p>
      <CopyRow label="Name" value="Murvel" />
      <CopyRow label="Remote MCP server URL" value={ASK_SETTINGS.mcpServerUrl} />
      <button
        type="button"
        onClick={() => void openExternalUrl(settings)}
        className="mr-2 rounded-full bg-neutral-900 px-4 py-1.5 text-sm text-white"
      >
        Open Claude
      </button>
    </Dialog>
  );
}

export function AddAsMcpDialog({
  open,
  onClose,
  onCreateApiKey,
}: {
  open: boolean;
  onClose: () => void;
  onCreateApiKey: () => void;
}) {
  const [tab, setTab] = useState<"oauth" | "apiKey">("oauth");
  // "OAuth" each time the dialog opens.
  const [wasOpen, setWasOpen] = useState(open);
  if (open !== wasOpen) {
    setWasOpen(open);
    if (open) setTab("oauth");
  }
  return (
    <Dialog open={open} title="Add as MCP" onClose={onClose}>
      <p className="text-sm text-neutral-600">
        Use OAuth or an API key depending on your MCP client.
      </p>
      <div role="tablist" className="flex gap-2">
        <button
          type="button"
          role="tab"
          aria-selected={tab === "oauth"}
          onClick={() => setTab("oauth")}
          className={tab === "oauth" ? "font-semibold" : ""}
        >
          OAuth
        </button>
        <button
          type="button"
          role="tab"
          aria-selected={tab === "apiKey"}
          onClick={() => setTab("apiKey")}
          className={tab === "apiKey" ? "font-semibold" : ""}
        >
          API key
        </button>
      </div>
      {tab === "oauth" ? (
        <>
          <CopyRow label="Name" value="Murvel" />
          <CopyRow label="Server URL" value={ASK_SETTINGS.mcpServerUrl} />
        </>
      ) : (
        <>
          <CopyRow label="Server URL" value={ASK_SETTINGS.mcpServerUrl} />
          <CopyRow
            label="Auth header"
            value={`Authorization: Bearer ${ASK_SETTINGS.apiKeyPlaceholder}`}
          />
          <div className="text-sm">
            <div className="text-xs text-neutral-500">Available tools</div>
            <ul className="font-mono text-xs">
              {MCP_TOOLS.map((tool) => (
                <li key={tool}>{tool}</li>
              ))}
            </ul>
          </div>
          <button
            type="button"
            onClick={onCreateApiKey}
            className="mr-2 rounded-full bg-neutral-900 px-4 py-1.5 text-sm text-white"
          >
            Create API key
          </button>
        </>
      )}
    </Dialog>
  );
}

/** The outside code editor's install page for the MCP server, its config in base64. */
export function cursorInstallUrl(): string {
  const config = btoa(JSON.stringify({ headers: {}, url: ASK_SETTINGS.mcpServerUrl }));
  return `${ASK_SETTINGS.cursorSite}/en-US/install-mcp?${new URLSearchParams({ name: "Murvel", config }).toString()}`;
}
