import { screen } from "@testing-library/react";
import type { TranscriptionService } from "../api/recording-session";
import type { TranscriptSegment } from "../lib/types";

/** The heights of the first level meter's bars, as it last drew them. */
export const levelMeterHeights = () =>
  [
    ...screen.getAllByTestId("level-meter")[0]!.querySelectorAll<HTMLElement>("span[data-height]"),
  ].map((bar) => Number(bar.dataset.height));

/** A transcription service that never answers; the latest one made can be fed segments. */
export class QuietClient implements TranscriptionService {
  static latest: QuietClient | null = null;
  transcript: (segment: TranscriptSegment) => void = () => undefined;
  constructor() {
    QuietClient.latest = this;
  }
  initialize() {}
  start() {}
  feedAudio() {}
  stop() {
    return Promise.resolve();
  }
  dispose() {
    return Promise.resolve();
  }
  onTranscript(callback: (segment: TranscriptSegment) => void) {
    this.transcript = callback;
  }
  onError() {}
}
