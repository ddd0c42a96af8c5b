// The processing card's account of the backend's work, paced by the recording's length.

export const PROCESSING_STEPS = [
  { done: "Analyzed", active: "Analysing..." },
  { done: "Extracting key points", active: "Extracting key points" },
  { done: "Writing Summary", active: "Writing Summary" },
] as const;

const FIVE_MINUTES_MS = 5 * 60 * 1000;

/** 1 below five minutes, 0.2 more per started five minutes after that, at most 4. */
export function processingPace(durationMs: number): number {
  if (durationMs < FIVE_MINUTES_MS) return 1;
  const steps = Math.floor(durationMs / FIVE_MINUTES_MS);
  return Math.min(4, Math.round((1 + 0.2 * steps) * 10) / 10);
}

/** The index of the active step; the first one until processing has a start time. */
export function activeProcessingStep(
  processingStartedAt: number | undefined,
  durationMs: number,
  now: number,
): number {
  if (processingStartedAt === undefined) return 0;
  const elapsed = now - processingStartedAt;
  const pace = processingPace(durationMs);
  if (elapsed < 10_000 * pace) return 0;
  if (elapsed < 25_000 * pace) return 1;
  return 2;
}
