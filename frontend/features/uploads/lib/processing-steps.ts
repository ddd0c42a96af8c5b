// The processing card's account of the backend's work, paced by the recording's length.

export const PROCESSING_STEPS = [
  { done: "Analyzed", active: "Analysing..." },
  { done: "Extracting key points", active: "Extracting key points" },
  { done: "Writing Summary", active: "Writing Summary" },
] as const;

const FIVE_MINUTES_MS = 5 * 60 * 1000;

// In tenths, so that the step boundaries are exact.
function paceTenths(durationMs: number): number {
  return Math.min(40, 10 + 2 * Math.floor(durationMs / FIVE_MINUTES_MS));
}

/** 1 below five minutes, 0.2 more per started five minutes after that, at most 4. */
export function processingPace(durationMs: number): number {
  return paceTenths(durationMs) / 10;
}

/** The index of the active step; the first one until processing has a start time. */
export function activeProcessingStep(
  processingStartedAt: number | undefined,
  durationMs: number,
  now: number,
): number {
  if (processingStartedAt === undefined) return 0;
  const elapsed = now - processingStartedAt;
  const pace = paceTenths(durationMs);
  if (elapsed < 1_000 * pace) return 0;
  if (elapsed < 2_500 * pace) return 1;
  return 2;
}
