// The frame every transcript change runs in: queued behind the recording's earlier changes,
// it takes its starting copy when it starts, writes its result at once, sends its request and
// puts the starting copy back (with one toast) when the request fails.
import type { QueryClient } from "@tanstack/react-query";
import { toastError } from "../../../shared/lib/toasts";
import type { RecordingDetails } from "../../../shared/types/recording";
import { enqueueTranscriptChange } from "../lib/change-queue";
import { readCachedDetail, writeCachedDetail } from "../lib/detail-writer";
import { rawSegmentsOf, withRawSegments, type RawSegment } from "../lib/raw-segments";

const LOG = "[TranscriptEdit]";

export interface TranscriptChange<T> {
  /** Decides the change from the copy it starts with; null means it does not apply. */
  plan(start: {
    details: RecordingDetails | undefined;
    segments: RawSegment[] | null;
  }): { segments?: RawSegment[]; speakers?: Record<string, unknown> } | null;
  send(): Promise<T>;
  /** Puts the change's own state (a speaker list) back. */
  undo?(): void;
  failureToast: string;
}

export type ChangeOutcome<T> = { ok: true; value: T } | { ok: false };

export function applyToDetails(
  details: RecordingDetails,
  change: { segments?: RawSegment[]; speakers?: Record<string, unknown> },
): RecordingDetails {
  let next = details;
  if (change.segments && rawSegmentsOf(details)) next = withRawSegments(next, change.segments);
  if (change.speakers) next = { ...next, speakers: change.speakers };
  return next;
}

export function runTranscriptChange<T>(
  queryClient: QueryClient,
  recordingId: string,
  change: TranscriptChange<T>,
): Promise<ChangeOutcome<T>> {
  return enqueueTranscriptChange(recordingId, async () => {
    const before = readCachedDetail(queryClient, recordingId);
    const planned = change.plan({ details: before, segments: rawSegmentsOf(before) });
    if (planned === null) return { ok: false } as const;
    if (before) await writeCachedDetail(queryClient, recordingId, applyToDetails(before, planned));
    try {
      return { ok: true, value: await change.send() } as const;
    } catch (error) {
      console.error(`${LOG} ${change.failureToast}:`, error);
      change.undo?.();
      if (before) await writeCachedDetail(queryClient, recordingId, before);
      toastError(change.failureToast);
      return { ok: false } as const;
    }
  });
}
