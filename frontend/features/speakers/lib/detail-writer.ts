// Optimistic writes of a recording's cached detail for transcript changes. Fetches of the
// detail are cancelled before each write, and any that starts while a change runs is
// cancelled too: an answer that left before the change reached the server would put the old
// transcript back. Once the queue is empty the detail is fetched once, to show what the
// server made of it all.
import type { QueryClient } from "@tanstack/react-query";
import { saveCachedRecordingDetail } from "../../../shared/local-cache/local-cache";
import { recordingDetailQueryKeys } from "../../../shared/query/query-keys";
import type { RecordingDetails } from "../../../shared/types/recording";
import { isTranscriptChangeRunning, onTranscriptQueueDrained } from "./change-queue";

const LOG = "[TranscriptEdit]";
const guarded = new WeakSet<QueryClient>();

function keepLocalCopy(recordingId: string, details: RecordingDetails) {
  saveCachedRecordingDetail(recordingId, details).catch((error: unknown) =>
    console.warn(`${LOG} Could not update the local copy:`, error),
  );
}

/** Installs, once per cache, the fetch guard and the refetch after each drained queue. */
export function guardDetailFetches(queryClient: QueryClient): void {
  if (guarded.has(queryClient)) return;
  guarded.add(queryClient);
  queryClient.getQueryCache().subscribe((event) => {
    if (event.type !== "updated" || event.action.type !== "fetch") return;
    const [root, id, extra] = event.query.queryKey as unknown[];
    if (root !== recordingDetailQueryKeys.all[0] || typeof id !== "string" || extra !== undefined)
      return;
    if (!isTranscriptChangeRunning(id)) return;
    queueMicrotask(
      () =>
        void queryClient.cancelQueries({
          queryKey: recordingDetailQueryKeys.detail(id),
          exact: true,
        }),
    );
  });
  onTranscriptQueueDrained((id) => {
    void queryClient.invalidateQueries({
      queryKey: recordingDetailQueryKeys.detail(id),
      exact: true,
    });
  });
}

export function readCachedDetail(queryClient: QueryClient, recordingId: string) {
  return queryClient.getQueryData<RecordingDetails>(recordingDetailQueryKeys.detail(recordingId));
}

/** Writes `details` into the cache and the local copy, after stopping fetches of the detail. */
export async function writeCachedDetail(
  queryClient: QueryClient,
  recordingId: string,
  details: RecordingDetails,
): Promise<void> {
  const key = recordingDetailQueryKeys.detail(recordingId);
  await queryClient.cancelQueries({ queryKey: key, exact: true });
  queryClient.setQueryData(key, details);
  keepLocalCopy(recordingId, details);
}
