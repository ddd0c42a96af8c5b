import type { RecordingsFilter } from "../../chrome";

/** A library filter with the chosen labels and day, and no label names learnt yet. */
export const filter = (
  selectedTagIds: string[],
  selectedDate: string | null,
): RecordingsFilter => ({
  selectedTagIds,
  selectedDate,
  tagNames: {},
});
