/** The library's filter as the title bar shows and changes it. */
export interface RecordingsFilter {
  selectedTagIds: string[];
  /** A local calendar date, "YYYY-MM-DD". */
  selectedDate: string | null;
}

export const EMPTY_RECORDINGS_FILTER: RecordingsFilter = { selectedTagIds: [], selectedDate: null };

/** The Filter button's badge: one per selected label, and one for a date. */
export function filterBadgeCount(filter: RecordingsFilter): number {
  return filter.selectedTagIds.length + (filter.selectedDate ? 1 : 0);
}
