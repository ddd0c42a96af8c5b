import type { RecordingStatus, TranscriptSegment } from "./types";

/** A transcript segment as the overlay draws it. */
export interface OverlaySegment {
  id: string;
  text: string;
  source: "input" | "output";
  speaker: string;
}

/** The whole recording state the overlay window knows; every push is a full snapshot. */
export interface RecordingStateUpdate {
  status: RecordingStatus;
  /** Whole seconds. */
  duration: number;
  segments: OverlaySegment[];
}

export function toStateUpdate(
  status: RecordingStatus,
  durationMs: number,
  segments: readonly TranscriptSegment[],
): RecordingStateUpdate {
  return {
    status,
    duration: Math.floor(durationMs / 1000),
    segments: segments.map(({ id, text, source, speaker }) => ({ id, text, source, speaker })),
  };
}
