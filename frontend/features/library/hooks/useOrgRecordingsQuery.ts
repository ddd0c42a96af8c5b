import { type InfiniteData, useInfiniteQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback, useMemo } from "react";
import { errorMessage } from "../../../shared/lib/error-message";
import { type OrgRecordingFilters, orgRecordingsQueryKeys } from "../../../shared/query/query-keys";
import type { RecordingPage } from "../../../shared/types/recording";
import { fetchOrgRecordingsPage } from "../api/fetch-recordings-page";
import { patchRecording, withoutRecording } from "../lib/page-edits";
import type { RecordingsListState } from "./useRecordingsQuery";

export const ORG_RECORDINGS_STALE_MS = 120 * 1000;

export function orgRecordingsInfiniteQueryOptions(
  orgId: string | null | undefined,
  filters: OrgRecordingFilters,
) {
  return {
    queryKey: orgRecordingsQueryKeys.list(orgId ?? "", filters),
    queryFn: ({ pageParam, signal }: { pageParam: string | null; signal: AbortSignal }) => {
      if (!orgId) throw new Error("Org ID is required");
      return fetchOrgRecordingsPage(orgId, filters, { cursor: pageParam, signal });
    },
    initialPageParam: null as string | null,
    getNextPageParam: (last: RecordingPage) => last?.nextCursor || undefined,
    staleTime: ORG_RECORDINGS_STALE_MS,
    enabled: Boolean(orgId),
  };
}

/**
 * What organisation owners and admins see: the organisation's recordings under the filters,
 * pages in server order. Its in-place edits patch its own pages, so a deleted or renamed
 * recording changes an admin's list at once as it does a member's.
 */
export function useOrgRecordingsQuery(
  orgId: string | null | undefined,
  filters: OrgRecordingFilters,
): RecordingsListState & { totalCount: number } {
  const queryClient = useQueryClient();
  const query = useInfiniteQuery(orgRecordingsInfiniteQueryOptions(orgId, filters));
  const pages = query.data?.pages;
  const recordings = useMemo(() => (pages ?? []).flatMap((page) => page?.data ?? []), [pages]);

  const { hasNextPage, isFetching, fetchNextPage, refetch } = query;
  const loadMore = useCallback(() => {
    if (!hasNextPage || isFetching) return;
    void fetchNextPage({ cancelRefetch: false });
  }, [hasNextPage, isFetching, fetchNextPage]);

  const clearCache = useCallback(async () => {
    queryClient.removeQueries({ queryKey: orgRecordingsQueryKeys.all });
  }, [queryClient]);

  // Every filtered variant of the list holds the same recordings.
  const setPages = (
    edit: (
      data: InfiniteData<RecordingPage> | undefined,
    ) => InfiniteData<RecordingPage> | undefined,
  ) =>
    queryClient.setQueriesData<InfiniteData<RecordingPage>>(
      { queryKey: orgRecordingsQueryKeys.all },
      edit,
    );

  return {
    recordings,
    totalCount: pages?.[0]?.totalCount ?? 0,
    isLoading: query.isLoading,
    isFetching,
    isLoadingMore: query.isFetchingNextPage,
    hasMore: Boolean(hasNextPage),
    error: query.error ? errorMessage(query.error, String(query.error)) : null,
    loadMore,
    refresh: async () => {
      await refetch();
    },
    clearCache,
    removeRecording: (id) => setPages((data) => withoutRecording(data, id)),
    updateRecordingTitle: (id, title) => setPages((data) => patchRecording(data, id, { title })),
    updateRecordingTags: (id, tags) => setPages((data) => patchRecording(data, id, { tags })),
  };
}
