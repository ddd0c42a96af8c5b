import { analytics, ANALYTICS_EVENTS } from "../../../shared/analytics";
import { copyText } from "../../../shared/lib/copy-text";
import { openExternalUrl } from "../../../shared/lib/open-external-url";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import type { TaskProvider } from "../api/integration-export";
import { mailLink, menuCopyText, type ActionCard } from "../lib/action-cards";
import { INTEGRATION_LABELS } from "../lib/integration-flow";
import type { useActionItems } from "./useActionItems";
import { useIntegrationExport } from "./useIntegrationExport";

export interface ExportedFacts {
  destinationApp: TaskProvider;
  exportChannel: "integration_export";
}

/** What a row, its menu and the review card do to an action, each with its own toasts. */
export function useActionCardActions(items: ReturnType<typeof useActionItems>) {
  const integrations = useIntegrationExport();

  const complete = async (card: ActionCard) => {
    try {
      await items.toggleCompletion({ id: card.id, status: true });
      toastSuccess("Marked as done");
    } catch {
      toastError("Failed to mark as done");
    }
  };
  const remove = async (card: ActionCard) => {
    try {
      await items.deleteActionItem(card.id);
      toastSuccess("Action deleted");
    } catch {
      toastError("Failed to delete");
    }
  };
  const copy = async (card: ActionCard, text = menuCopyText(card)) => {
    const outcome = await copyText(text);
    if (outcome === "copied") toastSuccess("Copied");
    else toastError("Failed to copy");
  };
  const openMail = (card: ActionCard) => {
    const email = card.payload?.email;
    if (!email) {
      toastError("Email data missing");
      return;
    }
    void openExternalUrl(mailLink(email));
  };
  /** True when the export went through. */
  const exportTo = async (card: ActionCard, provider: TaskProvider): Promise<boolean> => {
    const result = await integrations.exportToProvider(provider, [card.id]);
    if (!result.success) {
      toastError(result.message || "Export failed");
      return false;
    }
    toastSuccess(`Exported to ${INTEGRATION_LABELS[provider]}`);
    let removed = true;
    try {
      await items.toggleCompletion({ id: card.id, status: true });
    } catch (error) {
      removed = false;
      console.error("Failed to mark exported action as completed:", error);
      toastError("Action sent, but we couldn't remove it from the list.");
    }
    analytics.track(ANALYTICS_EVENTS.ACTION_EXPORTED_EXTERNAL_APP, {
      action_item_id: card.id,
      recording_id: card.recordingId ?? "",
      action_type: card.type,
      destination_app: provider,
      bulk_operation: false,
      export_channel: "integration_export",
      was_removed_from_list: removed,
    });
    return true;
  };
  const updateDueDate = async (id: string, dueDate: string | null) => {
    try {
      await items.updateActionItem({ id, params: { dueDate } });
    } catch {
      toastError("Failed to update due date");
    }
  };

  const connected = (
    [
      ["todoist", integrations.todoistConnected],
      ["ticktick", integrations.ticktickConnected],
      ["clickup", integrations.clickupConnected],
      ["linear", integrations.linearConnected],
    ] as const
  )
    .filter(([, on]) => on)
    .map(([provider]) => provider as TaskProvider);

  return {
    connected,
    isExporting: integrations.isExporting,
    complete,
    remove,
    copy,
    openMail,
    exportTo,
    updateDueDate,
  };
}
