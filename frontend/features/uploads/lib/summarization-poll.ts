// One round of waiting for the backend's summaries: every watched recording is asked for at
// once; processed ones and ones waited on too long are finished.
import { isRecordingProcessing } from "./recording-processing";

export const POLL_INTERVAL_MS = 6_000;
export const POLL_TIMEOUT_MS = 600_000;
const TAG = "[SummarizationPolling]";

export interface PollDependencies {
  /** The recording's detail, with every part; fails while the backend does not know it. */
  fetchDetail(id: string): Promise<unknown>;
  storeDetail(id: string, detail: unknown): void;
  forgetDetail(id: string): void;
}

/** Watched ids with the time their wait began. */
export type WatchList = ReadonlyMap<string, number>;

/** Adds the new ids with `now` as their start and drops the ids no longer listed. */
export function watchIds(
  current: WatchList,
  ids: readonly string[],
  now: number,
): Map<string, number> {
  return new Map(ids.map((id) => [id, current.get(id) ?? now]));
}

function recordingOf(reply: unknown): { id?: unknown } | null {
  if (typeof reply !== "object" || reply === null) return null;
  const nested = (reply as { recording?: unknown }).recording;
  return typeof nested === "object" && nested !== null ? nested : reply;
}

/** The ids that are finished after this round. */
export async function pollRound(
  watched: WatchList,
  now: number,
  deps: PollDependencies,
): Promise<string[]> {
  const finished: string[] = [];
  await Promise.all(
    [...watched].map(async ([id, startedAt]) => {
      if (now - startedAt > POLL_TIMEOUT_MS) {
        console.warn(`${TAG} Timed out waiting for ${id} after ${POLL_TIMEOUT_MS / 1000}s`);
        deps.forgetDetail(id);
        finished.push(id);
        return;
      }
      try {
        const recording = recordingOf(await deps.fetchDetail(id));
        if (recording?.id) deps.storeDetail(id, recording);
        if (!isRecordingProcessing(recording)) finished.push(id);
      } catch (error) {
        console.warn(`${TAG} Network error polling ${id}:`, error);
      }
    }),
  );
  return finished;
}
