import type { InfiniteData, QueryClient } from "@tanstack/react-query";
import type { RecordingPage } from "../../../shared/types/recording";
import type { ServerNotification } from "./notification-source";
import { recordingDetailQueryKeys, recordingsQueryKeys } from "../../../shared/query/query-keys";

export interface LocalRecordingCache {
  deleteCachedRecording(id: string): Promise<void>;
  deleteCachedRecordingDetail(id: string): Promise<void>;
}

const LOG = "[useFirestoreNotificationSync]";

function withoutRecording(
  data: InfiniteData<RecordingPage> | undefined,
  id: string,
): InfiniteData<RecordingPage> | undefined {
  if (!data) return data;
  return {
    ...data,
    pages: data.pages.map((page) =>
      Array.isArray(page?.data)
        ? { ...page, data: page.data.filter((item) => item.id !== id) }
        : page,
    ),
  };
}

/**
 * Turns one server notification into cache work. A deleted recording leaves every cache at
 * once, so no page shows it while the list refetches; local deletes run in the background.
 */
export function applyServerNotification(
  queryClient: QueryClient,
  notification: ServerNotification,
  localCache: LocalRecordingCache,
): void {
  const { type, status, recordingId } = notification;
  console.info(`${LOG} Notification received:`, { type, status, recordingId });
  const deleted = recordingId !== undefined && status === "deleted";
  // Patched before the list is invalidated: writing data clears the mark that makes an
  // unwatched list refetch when it is next shown.
  if (deleted) {
    queryClient.setQueryData<InfiniteData<RecordingPage>>(recordingsQueryKeys.infinite, (data) =>
      withoutRecording(data, recordingId),
    );
  }
  void queryClient.invalidateQueries({ queryKey: recordingsQueryKeys.all });

  if (!recordingId) {
    void queryClient.invalidateQueries({ queryKey: recordingDetailQueryKeys.all });
    return;
  }
  if (!deleted) {
    void queryClient.invalidateQueries({ queryKey: recordingDetailQueryKeys.detail(recordingId) });
    return;
  }
  queryClient.removeQueries({ queryKey: recordingDetailQueryKeys.detail(recordingId) });
  localCache
    .deleteCachedRecording(recordingId)
    .catch((error: unknown) =>
      console.error(`${LOG} Failed to remove recording from local cache:`, error),
    );
  localCache
    .deleteCachedRecordingDetail(recordingId)
    .catch((error: unknown) =>
      console.error(`${LOG} Failed to remove recording detail from local cache:`, error),
    );
}
