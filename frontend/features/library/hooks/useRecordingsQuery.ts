import { type InfiniteData, useInfiniteQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo, useState } from "react";
import {
  clearCachedRecordings,
  loadCachedRecordings,
} from "../../../shared/local-cache/local-cache";
import { errorMessage } from "../../../shared/lib/error-message";
import { recordingsQueryKeys } from "../../../shared/query/query-keys";
import type {
  RecordingListItem,
  RecordingPage,
  RecordingTag,
} from "../../../shared/types/recording";
import { fetchRecordingsPageWithCache } from "../api/recordings-page-cache";
import { mergePages } from "../lib/merge-pages";
import { patchRecording, withoutRecording } from "../lib/page-edits";
import { useLocalRecordingRows } from "./useLocalRecordingRows";

export const RECORDINGS_STALE_MS = 2 * 60 * 1000;

export interface RecordingsQueryOptions {
  enableRemote?: boolean;
}

/** Shared by the personal and the organisation list, so the page can use either. */
export interface RecordingsListState {
  recordings: RecordingListItem[];
  isLoading: boolean;
  isFetching: boolean;
  isLoadingMore: boolean;
  hasMore: boolean;
  error: string | null;
  loadMore(): void;
  refresh(): Promise<void>;
  clearCache(): Promise<void>;
  removeRecording(id: string): void;
  updateRecordingTitle(id: string, title: string): void;
  updateRecordingTags(id: string, tags: RecordingTag[]): void;
}

export function recordingsInfiniteQueryOptions(
  enabled: boolean,
  onFirstPage?: (recordings: RecordingListItem[]) => void,
) {
  return {
    queryKey: recordingsQueryKeys.infinite,
    queryFn: async ({ pageParam, signal }: { pageParam: string | null; signal: AbortSignal }) => {
      const page = await fetchRecordingsPageWithCache(pageParam, signal);
      if (!pageParam && Array.isArray(page?.data)) onFirstPage?.(page.data);
      return page;
    },
    initialPageParam: null as string | null,
    getNextPageParam: (last: RecordingPage) => last?.nextCursor || undefined,
    staleTime: RECORDINGS_STALE_MS,
    enabled,
  };
}

/**
 * The signed-in user's recordings: the last known list from the local cache at once, then the
 * server's pages, which the cache follows; plus the rows not yet uploaded.
 */
export function useRecordingsQuery(
  userId: string | null | undefined,
  { enableRemote = true }: RecordingsQueryOptions = {},
): RecordingsListState & {
  localRecordings: RecordingListItem[];
  refreshLocalRecordings(): Promise<void>;
} {
  const queryClient = useQueryClient();
  const [fallback, setFallback] = useState<RecordingListItem[]>([]);
  const { localRecordings, refreshLocalRecordings } = useLocalRecordingRows();
  // The fallback follows each first page, so a list whose pages are dropped shows the newest.
  const query = useInfiniteQuery(
    recordingsInfiniteQueryOptions(Boolean(userId) && enableRemote, setFallback),
  );

  useEffect(() => {
    let live = true;
    loadCachedRecordings()
      .then((cached) => {
        if (live && cached.length > 0) setFallback(cached);
      })
      // An unreadable cache is an empty one.
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);

  const pages = query.data?.pages;
  const recordings = useMemo(
    () => (pages && pages.length > 0 ? mergePages(pages) : fallback),
    [pages, fallback],
  );

  const { hasNextPage, isFetching, fetchNextPage, refetch } = query;
  const loadMore = useCallback(() => {
    // A running refresh or page fetch is never cancelled by a scroll.
    if (!hasNextPage || isFetching) return;
    void fetchNextPage({ cancelRefetch: false });
  }, [hasNextPage, isFetching, fetchNextPage]);

  const refresh = useCallback(async () => {
    await refetch();
  }, [refetch]);

  const clearCache = useCallback(async () => {
    await clearCachedRecordings();
    setFallback((list) => (list.length === 0 ? list : []));
    queryClient.removeQueries({ queryKey: recordingsQueryKeys.all });
  }, [queryClient]);

  const setPages = useCallback(
    (
      edit: (
        data: InfiniteData<RecordingPage> | undefined,
      ) => InfiniteData<RecordingPage> | undefined,
    ) => {
      if (queryClient.getQueryData(recordingsQueryKeys.infinite) === undefined) return;
      queryClient.setQueryData<InfiniteData<RecordingPage>>(recordingsQueryKeys.infinite, edit);
    },
    [queryClient],
  );

  return {
    recordings,
    localRecordings,
    // Whatever is cached shows instead of a loading state; an empty cache is no reason to
    // show a blank list while the first page loads.
    isLoading: query.isLoading && recordings.length === 0,
    isFetching,
    isLoadingMore: query.isFetchingNextPage,
    hasMore: Boolean(hasNextPage),
    error: query.error ? errorMessage(query.error, String(query.error)) : null,
    loadMore,
    refresh,
    refreshLocalRecordings,
    clearCache,
    removeRecording: (id) => {
      setPages((data) => withoutRecording(data, id));
      setFallback((list) => list.filter((item) => item.id !== id));
    },
    updateRecordingTitle: (id, title) => setPages((data) => patchRecording(data, id, { title })),
    updateRecordingTags: (id, tags) => setPages((data) => patchRecording(data, id, { tags })),
  };
}
