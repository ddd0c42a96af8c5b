// One recording's details for every piece of its page: the server copy, else the local copy,
// with the edits the server has not taken laid over both; polled while the server works on it.
import { useQuery, useQueryClient, type Query } from "@tanstack/react-query";
import { useCallback, useMemo, useRef, useState, useSyncExternalStore } from "react";
import {
  applyPendingEdits,
  pendingEditsVersion,
  readPendingEdits,
  subscribePendingEdits,
  withSummaryMarkdown,
  type PendingEdits,
} from "../../../shared/pending-edits";
import {
  deleteCachedRecordingDetail,
  loadCachedRecordingDetail,
  saveCachedRecordingDetail,
} from "../../../shared/local-cache/local-cache";
import {
  organizationQueryKeys,
  recordingDetailQueryKeys,
  recordingsQueryKeys,
} from "../../../shared/query/query-keys";
import { isRecordingProcessing } from "../../../shared/recording-content";
import type { RecordingDetails, RecordingTag } from "../../../shared/types/recording";
import { fetchCurrentOrganization, useAuth } from "../../auth";
import {
  fetchRecordingDetail,
  orgContextOf,
  type RecordingDetailError,
} from "../api/get-recording-detail";
import { withTags, withTitle } from "../lib/detail-edits";

export const DETAIL_POLL_INTERVAL_MS = 6_000;
/** A recording the server has not finished after this long is left to the notification sync. */
export const DETAIL_POLL_LIMIT_MS = 600_000;

const NO_EDITS: PendingEdits = { summaries: {}, recordings: {} };

const LOG = "[useRecordingDetail]";

function keepLocalCopy(id: string, details: RecordingDetails): void {
  saveCachedRecordingDetail(id, details).catch((error: unknown) =>
    console.warn(`${LOG} Could not update the local copy:`, error),
  );
}

export function useRecordingDetail(recordingId: string | null | undefined, now = Date.now) {
  const queryClient = useQueryClient();
  const uid = useAuth().user?.uid;
  const id = recordingId ?? "";

  const organization = useQuery({
    queryKey: organizationQueryKeys.current,
    queryFn: () => fetchCurrentOrganization(),
    staleTime: 5 * 60 * 1000,
  });
  const orgSettled = organization.isSuccess || organization.isError;
  const orgContext = useMemo(() => orgContextOf(organization.data), [organization.data]);

  const editsVersion = useSyncExternalStore(subscribePendingEdits, pendingEditsVersion);
  // The store lives in local storage; its version says when to read it again.
  const pending = useMemo(
    () => (uid ? readPendingEdits(uid) : NO_EDITS),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [uid, editsVersion],
  );
  const withPending = useCallback(
    (details: RecordingDetails | null | undefined) =>
      applyPendingEdits(details ?? undefined, id, pending),
    [id, pending],
  );

  // Polling runs from the first processing answer for at most DETAIL_POLL_LIMIT_MS.
  const pollStartedAt = useRef<number | null>(null);
  const refetchInterval = useCallback(
    (query: Query<RecordingDetails, RecordingDetailError>) => {
      if (!isRecordingProcessing(query.state.data)) {
        pollStartedAt.current = null;
        return false as const;
      }
      const at = now();
      pollStartedAt.current ??= at;
      return at - pollStartedAt.current < DETAIL_POLL_LIMIT_MS ? DETAIL_POLL_INTERVAL_MS : false;
    },
    [now],
  );

  const server = useQuery<RecordingDetails, RecordingDetailError, RecordingDetails | undefined>({
    queryKey: recordingDetailQueryKeys.detail(id),
    queryFn: () => fetchRecordingDetail(id, orgContext),
    enabled: Boolean(recordingId) && orgSettled,
    staleTime: 30_000,
    refetchInterval,
    select: withPending,
  });

  const local = useQuery({
    queryKey: recordingDetailQueryKeys.local(id),
    queryFn: async () => (recordingId ? await loadCachedRecordingDetail(recordingId) : null),
    staleTime: Infinity,
    select: withPending,
  });

  // Cleared when the id changes; set once server data is in and no fetch runs.
  const [arrivedFor, setArrivedFor] = useState<string | null>(null);
  const arrived = arrivedFor === id;
  if (!arrived && server.data !== undefined && !server.isFetching) setArrivedFor(id);

  const data = server.data ?? local.data ?? undefined;
  const failure = server.error
    ? { message: server.error.message || "Failed to load recording", status: server.error.status }
    : null;

  const refetch = useCallback(() => {
    pollStartedAt.current = null;
    return server.refetch();
  }, [server]);

  const editCache = useCallback(
    (change: (details: RecordingDetails) => RecordingDetails) => {
      const key = recordingDetailQueryKeys.detail(id);
      const current = queryClient.getQueryData<RecordingDetails>(key);
      if (!current) return;
      const next = change(current);
      queryClient.setQueryData(key, next);
      keepLocalCopy(id, next);
    },
    [id, queryClient],
  );

  const updateTags = useCallback(
    (tags: RecordingTag[]) => {
      editCache((details) => withTags(details, tags));
      void queryClient.invalidateQueries({ queryKey: recordingsQueryKeys.all });
    },
    [editCache, queryClient],
  );
  const updateRecordingTitle = useCallback(
    (title: string) => editCache((details) => withTitle(details, title)),
    [editCache],
  );
  const updateSummaryMarkdown = useCallback(
    (summarizationId: string, markdown: string) =>
      editCache((details) => withSummaryMarkdown(details, summarizationId, markdown)),
    [editCache],
  );
  const deleteFromCache = useCallback(async () => {
    await deleteCachedRecordingDetail(id);
    queryClient.removeQueries({ queryKey: recordingDetailQueryKeys.detail(id), exact: true });
  }, [id, queryClient]);

  return {
    data,
    loading: data === undefined && ((Boolean(recordingId) && server.isPending) || local.isPending),
    isInitialFetching: (server.isLoading || server.isFetching) && !server.error && !arrived,
    error: failure && data === undefined ? failure : null,
    syncError: failure && data !== undefined ? failure : null,
    isPolling: isRecordingProcessing(data),
    refetch,
    updateTags,
    updateRecordingTitle,
    updateSummaryMarkdown,
    deleteFromCache,
    orgContext,
    /** The edits of this user that the server has not taken yet. */
    pendingEdits: pending,
    /** When the server copy last arrived (0 before the first). */
    fetchedAt: server.dataUpdatedAt,
  };
}
