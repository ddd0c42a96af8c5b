import { EMPTY_RECORDINGS_FILTER, type RecordingsFilter } from "../../chrome";
import type { RecordingTag } from "../../../shared/types/recording";

/** Flips one label; the names keep what was known and learn every loaded label now chosen. */
export function toggleFilterLabel(
  filter: RecordingsFilter,
  tagId: string,
  loaded: readonly RecordingTag[],
): RecordingsFilter {
  const selectedTagIds = filter.selectedTagIds.includes(tagId)
    ? filter.selectedTagIds.filter((id) => id !== tagId)
    : [...filter.selectedTagIds, tagId];
  const tagNames = { ...filter.tagNames };
  for (const label of loaded)
    if (selectedTagIds.includes(label.id)) tagNames[label.id] = label.name;
  return { ...filter, selectedTagIds, tagNames };
}

/** Choosing the chosen day again clears it. */
export const toggleFilterDay = (filter: RecordingsFilter, day: string): RecordingsFilter => ({
  ...filter,
  selectedDate: filter.selectedDate === day ? null : day,
});

export const withoutFilterLabel = (filter: RecordingsFilter, tagId: string): RecordingsFilter => ({
  ...filter,
  selectedTagIds: filter.selectedTagIds.filter((id) => id !== tagId),
});

export const clearedFilter = (): RecordingsFilter => ({ ...EMPTY_RECORDINGS_FILTER, tagNames: {} });
