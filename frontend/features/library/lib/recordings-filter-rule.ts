import { type RecordingsFilter, isFilterActive } from "../../chrome";
import { formatIsoDate } from "../../summaries";
import type { RecordingListItem } from "../../../shared/types/recording";

/**
 * A recording passes when it carries one of the chosen labels (if any are chosen) and was made
 * on the chosen local day (if one is chosen): the day of the user's clock, not of UTC.
 */
export function passesRecordingsFilter(
  recording: Pick<RecordingListItem, "tags" | "recordingAt" | "createdAt">,
  filter: RecordingsFilter,
): boolean {
  if (filter.selectedTagIds.length > 0) {
    const chosen = new Set(filter.selectedTagIds);
    if (!(recording.tags ?? []).some((tag) => chosen.has(tag.id))) return false;
  }
  if (filter.selectedDate) {
    const day = formatIsoDate(recording.recordingAt || recording.createdAt);
    if (day === "" || day !== filter.selectedDate) return false;
  }
  return true;
}

export function applyRecordingsFilter<T extends RecordingListItem>(
  recordings: T[],
  filter: RecordingsFilter,
): T[] {
  if (!isFilterActive(filter)) return recordings;
  return recordings.filter((recording) => passesRecordingsFilter(recording, filter));
}
