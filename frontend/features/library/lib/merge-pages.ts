import type { RecordingListItem, RecordingPage } from "../../../shared/types/recording";
import { newestFirst, recordingTime } from "./recording-date";

/**
 * All loaded pages as one list: one item per id, where a server item beats a local-only one
 * and otherwise the later date wins; newest first.
 */
export function mergePages(pages: readonly RecordingPage[]): RecordingListItem[] {
  const byId = new Map<string, RecordingListItem>();
  for (const page of pages) {
    for (const item of page?.data ?? []) {
      const kept = byId.get(item.id);
      if (!kept) {
        byId.set(item.id, item);
      } else if (Boolean(kept.isLocalOnly) !== Boolean(item.isLocalOnly)) {
        if (kept.isLocalOnly) byId.set(item.id, item);
      } else if (recordingTime(item) > recordingTime(kept)) {
        byId.set(item.id, item);
      }
    }
  }
  return newestFirst([...byId.values()]);
}
