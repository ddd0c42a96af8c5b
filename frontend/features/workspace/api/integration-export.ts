// Which task managers the user has connected, and handing items over to one of them.
import { networkRequester } from "../../../shared/api/requester";

export const TASK_PROVIDERS = ["todoist", "ticktick", "clickup", "linear"] as const;
export type TaskProvider = (typeof TASK_PROVIDERS)[number];
export type IntegrationStatuses = Record<TaskProvider, boolean>;

/** Shared by every reader of the flags; connecting or disconnecting marks it stale. */
export const integrationStatusesQueryKey = ["integrationStatuses"] as const;

/** A provider whose status request failed reads as not connected. */
export async function fetchIntegrationStatuses(): Promise<IntegrationStatuses> {
  const answers = await Promise.allSettled(
    TASK_PROVIDERS.map((provider) =>
      networkRequester.get<{ connected?: unknown } | null>(
        `/api/v2/integrations/${provider}/status`,
      ),
    ),
  );
  const connected = (index: number) => {
    const answer = answers[index]!;
    return answer.status === "fulfilled" && answer.value.data?.connected === true;
  };
  return {
    todoist: connected(0),
    ticktick: connected(1),
    clickup: connected(2),
    linear: connected(3),
  };
}

export async function exportActionItems(provider: string, ids: string[]): Promise<void> {
  await networkRequester.post(`/api/v2/integrations/${encodeURIComponent(provider)}/export`, {
    body: { action_item_ids: ids },
  });
}
