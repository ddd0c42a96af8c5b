import type { Recording } from "../../../shared/types/recording";

/** The search's fallback: a case-blind substring of the title or of the summary's text. */
export function filterRecordingsLocally<T extends Recording>(recordings: T[], query: string): T[] {
  const needle = query.trim().toLowerCase();
  if (needle === "") return recordings;
  return recordings.filter((recording) => {
    if ((recording.title ?? "").toLowerCase().includes(needle)) return true;
    const summary = recording.summarization?.summary;
    return typeof summary === "string" && summary.toLowerCase().includes(needle);
  });
}
