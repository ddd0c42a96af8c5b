import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { NetworkRequesterError } from "../../../shared/api/network-requester";
import {
  exportActionItems,
  fetchIntegrationStatuses,
  integrationStatusesQueryKey,
} from "../api/integration-export";

export type ExportResult = { success: true } | { success: false; message: string };

function exportFailureText(error: unknown): string {
  if (error instanceof NetworkRequesterError) {
    const body = error.data as { error?: unknown } | null;
    if (typeof body?.error === "string" && body.error) return body.error;
  }
  if (error instanceof Error && error.message) return error.message;
  return "Export failed";
}

/** The connected task managers, and an export that answers instead of throwing. */
export function useIntegrationExport() {
  const statuses = useQuery({
    queryKey: integrationStatusesQueryKey,
    queryFn: fetchIntegrationStatuses,
    staleTime: 300_000,
    gcTime: 600_000,
  });
  const [isExporting, setExporting] = useState(false);

  const exportToProvider = async (provider: string, ids: string[]): Promise<ExportResult> => {
    setExporting(true);
    try {
      await exportActionItems(provider, ids);
      return { success: true };
    } catch (error) {
      return { success: false, message: exportFailureText(error) };
    } finally {
      setExporting(false);
    }
  };

  return {
    todoistConnected: statuses.data?.todoist ?? false,
    ticktickConnected: statuses.data?.ticktick ?? false,
    clickupConnected: statuses.data?.clickup ?? false,
    linearConnected: statuses.data?.linear ?? false,
    isExporting,
    exportToProvider,
  };
}
