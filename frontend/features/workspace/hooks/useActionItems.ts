import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { analytics, ANALYTICS_EVENTS } from "../../../shared/analytics";
import {
  actionItemsQueryKeys,
  isProvisionalActionItem,
  type ActionItemFilters,
  type ActionItemHierarchy,
  type CreateActionItemInput,
  type UpdateActionItemInput,
} from "../api/action-item-types";
import { actionItemsService } from "../api/action-items-service";
import {
  deletedItemFacts,
  provisionalItem,
  withCompletion,
  withCreated,
  withDeleted,
  withUpdated,
} from "../lib/action-items-cache";

/** The action-item list of `filters`, with mutations that show their result before the server answers. */
export function useActionItems(filters: ActionItemFilters = {}) {
  const queryClient = useQueryClient();
  const key = actionItemsQueryKeys.list(filters);
  const list = useQuery({
    queryKey: key,
    queryFn: () => actionItemsService.fetchActionItems(filters),
  });

  // Cancel, keep a copy, change the entry; the copy comes back on failure and everything is
  // fetched again once the server has answered either way.
  const optimistic = async (
    change: (current: ActionItemHierarchy | undefined) => ActionItemHierarchy | undefined,
  ) => {
    await queryClient.cancelQueries({ queryKey: key });
    const previous = queryClient.getQueryData<ActionItemHierarchy>(key);
    const next = change(previous);
    if (next) queryClient.setQueryData(key, next);
    return { previous };
  };
  const rollback = (
    _error: unknown,
    _input: unknown,
    context?: { previous?: ActionItemHierarchy },
  ) => {
    if (context?.previous !== undefined) queryClient.setQueryData(key, context.previous);
  };
  const refetchAll = () => queryClient.invalidateQueries({ queryKey: actionItemsQueryKeys.all });

  const create = useMutation({
    mutationFn: (input: CreateActionItemInput) => actionItemsService.createActionItem(input),
    onMutate: (input) => {
      const now = new Date();
      return optimistic((current) => withCreated(current, provisionalItem(input, now), now));
    },
    onError: rollback,
    onSettled: refetchAll,
  });
  const update = useMutation({
    mutationFn: ({ id, params }: { id: string; params: UpdateActionItemInput }) =>
      actionItemsService.updateActionItem(id, params),
    onMutate: ({ id, params }) =>
      optimistic((current) => current && withUpdated(current, id, params, new Date())),
    onError: rollback,
    onSettled: refetchAll,
  });
  const remove = useMutation({
    mutationFn: (id: string) => actionItemsService.deleteActionItem(id),
    onMutate: async (id) => {
      const facts = deletedItemFacts(queryClient.getQueryData<ActionItemHierarchy>(key), id);
      return { ...(await optimistic((current) => current && withDeleted(current, id))), facts };
    },
    onSuccess: (_answer, id, context) => {
      analytics.track(ANALYTICS_EVENTS.ACTION_ITEM_DELETED, {
        action_item_id: id,
        ...context.facts,
        platform: "desktop",
        bulk_operation: false,
      });
    },
    onError: rollback,
    onSettled: refetchAll,
  });
  const toggle = useMutation({
    mutationFn: ({ id, status }: { id: string; status: boolean }) =>
      actionItemsService.toggleCompletion(id, status),
    onMutate: ({ id, status }) =>
      optimistic((current) => current && withCompletion(current, id, status, new Date())),
    onError: rollback,
    onSettled: refetchAll,
  });

  // An item still waiting for its server id has no address on the server: acting on it
  // would only earn a 404, so it waits.
  return {
    ...list,
    createActionItem: (input: CreateActionItemInput) => create.mutateAsync(input),
    updateActionItem: async (input: { id: string; params: UpdateActionItemInput }) => {
      if (!isProvisionalActionItem(input.id)) await update.mutateAsync(input);
    },
    deleteActionItem: async (id: string) => {
      if (!isProvisionalActionItem(id)) await remove.mutateAsync(id);
    },
    toggleCompletion: async (input: { id: string; status: boolean }) => {
      if (!isProvisionalActionItem(input.id)) await toggle.mutateAsync(input);
    },
    isCreating: create.isPending,
    isUpdating: update.isPending,
    isDeleting: remove.isPending,
    isToggling: toggle.isPending,
  };
}
