import { parseServerDate } from "../../summaries";
import type { Recording } from "../../../shared/types/recording";

/** The time a list sorts by: when it was recorded, else created; unreadable counts as 0. */
export function recordingTime(recording: Pick<Recording, "recordingAt" | "createdAt">): number {
  const date = parseServerDate(recording.recordingAt || recording.createdAt);
  const time = date?.getTime() ?? 0;
  return Number.isNaN(time) ? 0 : time;
}

export function newestFirst<T extends Pick<Recording, "recordingAt" | "createdAt">>(
  recordings: readonly T[],
): T[] {
  return [...recordings].sort((a, b) => recordingTime(b) - recordingTime(a));
}
