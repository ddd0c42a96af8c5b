import { formatDayHeader } from "../../summaries";
import { newestFirst } from "../../library";
import type { RecordingListItem } from "../../../shared/types/recording";

export interface DayGroup {
  key: string;
  dayName: string;
  restOfDate: string;
  recordings: RecordingListItem[];
}

/** Newest first, one group per run of recordings on the same day. */
export function groupByDay(recordings: readonly RecordingListItem[], now = new Date()): DayGroup[] {
  const groups: DayGroup[] = [];
  for (const recording of newestFirst(recordings)) {
    const header = formatDayHeader(recording.recordingAt || recording.createdAt, now);
    const label = `${header.dayName}|${header.restOfDate}`;
    const current = groups.at(-1);
    if (current && current.key.startsWith(`${label}#`)) {
      current.recordings.push(recording);
    } else {
      groups.push({ key: `${label}#${groups.length}`, ...header, recordings: [recording] });
    }
  }
  return groups;
}
