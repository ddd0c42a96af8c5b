import { parseServerDate } from "../../summaries";
import type { Recording } from "../../../shared/types/recording";

/** "1st", "2nd", "3rd", "11th"..."13th", "21st": English ordinals of a day of the month. */
export function ordinal(day: number): string {
  const teen = day % 100 >= 11 && day % 100 <= 13;
  const suffix = teen ? "th" : ({ 1: "st", 2: "nd", 3: "rd" }[day % 10] ?? "th");
  return `${day}${suffix}`;
}

/** "22nd March": the recording's day and full month in local time; empty without a date. */
export function exportRowDate(recording: Pick<Recording, "recordingAt" | "createdAt">): string {
  const date = parseServerDate(recording.recordingAt || recording.createdAt);
  if (!date || Number.isNaN(date.getTime())) return "";
  return `${ordinal(date.getDate())} ${date.toLocaleString("en-US", { month: "long" })}`;
}

export const titleOf = (recording: Pick<Recording, "title">) =>
  recording.title || "Untitled Recording";

/** The recordings whose shown title contains the search text; all while it is blank. */
export function filterExportRows(recordings: readonly Recording[], search: string): Recording[] {
  if (search.trim() === "") return [...recordings];
  const needle = search.toLowerCase();
  return recordings.filter((recording) => titleOf(recording).toLowerCase().includes(needle));
}

/** Selects every filtered recording, or deselects them all when they are all selected already. */
export function toggleAllFiltered(selected: ReadonlySet<string>, filtered: readonly Recording[]) {
  const next = new Set(selected);
  const all = filtered.length > 0 && filtered.every((recording) => selected.has(recording.id));
  for (const recording of filtered) {
    if (all) next.delete(recording.id);
    else next.add(recording.id);
  }
  return next;
}
