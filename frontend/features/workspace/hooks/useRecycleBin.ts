import { useMutation, useQuery, useQueryClient, type QueryClient } from "@tanstack/react-query";
import { recordingsQueryKeys } from "../../../shared/query/query-keys";
import {
  recycleBinQueryKeys,
  recycleBinService,
  type RecycleBinList,
} from "../api/recycle-bin-service";

const FRESH_MS = 30_000;

type Key = ReturnType<typeof recycleBinQueryKeys.list>;

// The entry leaves the page before the server answers; the kept page comes back on failure.
async function removeOptimistically(queryClient: QueryClient, key: Key, itemId: string) {
  await queryClient.cancelQueries({ queryKey: key });
  const previous = queryClient.getQueryData<RecycleBinList>(key);
  if (previous) {
    queryClient.setQueryData<RecycleBinList>(key, {
      ...previous,
      items: previous.items.filter((item) => item.id !== itemId),
      total: Math.max(0, (previous.total ?? 1) - 1),
    });
  }
  return { previous };
}

function markBinAndLibraryStale(queryClient: QueryClient) {
  void queryClient.invalidateQueries({ queryKey: recycleBinQueryKeys.all });
  void queryClient.invalidateQueries({ queryKey: recordingsQueryKeys.all });
}

export function useRecycleBin(page = 1, limit = 20) {
  const queryClient = useQueryClient();
  const key = recycleBinQueryKeys.list(page, limit);
  const list = useQuery({
    queryKey: key,
    queryFn: () => recycleBinService.listItems({ page, limit }),
    staleTime: FRESH_MS,
  });
  const putBack = (context: { previous?: RecycleBinList } | undefined) => {
    if (context?.previous) queryClient.setQueryData(key, context.previous);
  };

  const restore = useMutation({
    // The backend restores by the recording's own id, not the bin entry's.
    mutationFn: ({ recordingId }: { itemId: string; recordingId: string }) =>
      recycleBinService.restoreRecordingById(recordingId),
    onMutate: ({ itemId }) => removeOptimistically(queryClient, key, itemId),
    onError: (error, { itemId }, context) => {
      console.error("[useRecycleBin] Restore failed for item:", itemId, error);
      putBack(context);
    },
    onSuccess: () => markBinAndLibraryStale(queryClient),
  });
  const remove = useMutation({
    mutationFn: (itemId: string) => recycleBinService.deleteItem(itemId),
    onMutate: (itemId) => removeOptimistically(queryClient, key, itemId),
    onError: (_error, _itemId, context) => putBack(context),
    onSettled: () => markBinAndLibraryStale(queryClient),
  });
  const empty = useMutation({
    mutationFn: () => recycleBinService.emptyRecycleBin(),
    onSuccess: () => markBinAndLibraryStale(queryClient),
  });
  const bulkRestore = useMutation({
    mutationFn: (ids: string[]) => recycleBinService.bulkRestore(ids),
    onSuccess: () => markBinAndLibraryStale(queryClient),
  });
  const bulkDelete = useMutation({
    mutationFn: (ids: string[]) => recycleBinService.bulkDelete(ids),
    onSuccess: () => markBinAndLibraryStale(queryClient),
  });

  return {
    ...list,
    items: list.data?.items ?? [],
    total: list.data?.total ?? 0,
    restoreItem: (itemId: string, recordingId: string) =>
      restore.mutateAsync({ itemId, recordingId }),
    isRestoring: restore.isPending,
    deleteItem: (itemId: string) => remove.mutateAsync(itemId),
    isDeleting: remove.isPending,
    emptyRecycleBin: () => empty.mutateAsync(),
    isEmptying: empty.isPending,
    bulkRestore: (ids: string[]) => bulkRestore.mutateAsync(ids),
    isBulkRestoring: bulkRestore.isPending,
    bulkDelete: (ids: string[]) => bulkDelete.mutateAsync(ids),
    isBulkDeleting: bulkDelete.isPending,
  };
}
