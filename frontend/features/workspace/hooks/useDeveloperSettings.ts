import { useMutation, useQuery, useQueryClient, type QueryKey } from "@tanstack/react-query";
import {
  apiKeysQueryKeys,
  apiKeysService,
  webhooksQueryKeys,
  webhooksService,
  type ApiKey,
  type Webhook,
} from "../api/developer-service";

const FRESH_MS = 60_000;

/** Removal shows at once; the kept list comes back on failure, and the family refetches either way. */
function useOptimisticRemoval<T extends { id: string }>(
  listKey: QueryKey,
  familyKey: QueryKey,
  remove: (id: string) => Promise<void>,
) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: remove,
    onMutate: async (id: string) => {
      await queryClient.cancelQueries({ queryKey: listKey });
      const previous = queryClient.getQueryData<T[]>(listKey);
      if (previous)
        queryClient.setQueryData<T[]>(
          listKey,
          previous.filter((entry) => entry.id !== id),
        );
      return { previous };
    },
    onError: (_error, _id, context) => {
      if (context?.previous) queryClient.setQueryData(listKey, context.previous);
    },
    onSettled: () => queryClient.invalidateQueries({ queryKey: familyKey }),
  });
}

export function useApiKeys(includeRevoked = false) {
  const queryClient = useQueryClient();
  const listKey = apiKeysQueryKeys.list(includeRevoked);
  const list = useQuery({
    queryKey: listKey,
    queryFn: () => apiKeysService.listApiKeys(includeRevoked),
    staleTime: FRESH_MS,
  });
  const refresh = () => queryClient.invalidateQueries({ queryKey: apiKeysQueryKeys.all });
  // The answer holds the whole secret: it is kept no longer than the page shows it.
  const create = useMutation({
    mutationFn: (input: { name: string }) => apiKeysService.createApiKey(input),
    onSuccess: refresh,
    gcTime: 0,
  });
  const update = useMutation({
    mutationFn: ({ id, data }: { id: string; data: Record<string, unknown> }) =>
      apiKeysService.updateApiKey(id, data),
    onSuccess: refresh,
  });
  const revoke = useOptimisticRemoval<ApiKey>(listKey, apiKeysQueryKeys.all, (id) =>
    apiKeysService.revokeApiKey(id),
  );
  return {
    ...list,
    apiKeys: list.data ?? [],
    createApiKey: create.mutateAsync,
    /** Drops the created key from the mutation's state. */
    forgetCreatedKey: create.reset,
    isCreating: create.isPending,
    updateApiKey: update.mutateAsync,
    isUpdating: update.isPending,
    revokeApiKey: revoke.mutateAsync,
    isRevoking: revoke.isPending,
  };
}

export function useWebhooks() {
  const queryClient = useQueryClient();
  const list = useQuery({
    queryKey: webhooksQueryKeys.list,
    queryFn: () => webhooksService.listWebhooks(),
    staleTime: FRESH_MS,
  });
  const refresh = () => queryClient.invalidateQueries({ queryKey: webhooksQueryKeys.all });
  const create = useMutation({
    mutationFn: (input: { webhookUrl: string; isEnabled: boolean }) =>
      webhooksService.createWebhook(input),
    onSuccess: refresh,
  });
  const update = useMutation({
    mutationFn: ({ id, data }: { id: string; data: { isEnabled?: boolean } }) =>
      webhooksService.updateWebhook(id, data),
    onSuccess: refresh,
  });
  const remove = useOptimisticRemoval<Webhook>(
    webhooksQueryKeys.list,
    webhooksQueryKeys.all,
    (id) => webhooksService.deleteWebhook(id),
  );
  return {
    ...list,
    webhooks: list.data ?? [],
    createWebhook: create.mutateAsync,
    isCreating: create.isPending,
    updateWebhook: update.mutateAsync,
    isUpdating: update.isPending,
    deleteWebhook: remove.mutateAsync,
    isDeleting: remove.isPending,
  };
}
