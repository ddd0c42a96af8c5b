/** The library's label-and-day filter, as the library page holds it and the title bar edits it. */
export interface RecordingsFilter {
  /** In the order the user chose them. */
  selectedTagIds: string[];
  /** A local calendar date, "YYYY-MM-DD". */
  selectedDate: string | null;
  /** Label names by id, for the chips; a filter may arrive before the labels are loaded. */
  tagNames?: Record<string, string>;
}

export const EMPTY_RECORDINGS_FILTER: RecordingsFilter = {
  selectedTagIds: [],
  selectedDate: null,
  tagNames: {},
};

/** The Filter button's badge: one per selected label, and one for a date. */
export function filterBadgeCount(filter: RecordingsFilter): number {
  return filter.selectedTagIds.length + (filter.selectedDate ? 1 : 0);
}

export const isFilterActive = (filter: RecordingsFilter) => filterBadgeCount(filter) > 0;
