// What the floating pill shows: when it is there, the elapsed time, the level bars.
import type { PanelMode } from "./recording-state";
import type { RecordingStatus } from "./types";

export function showsRecordingPill(panelMode: PanelMode, status: RecordingStatus): boolean {
  return panelMode === "minimized" && (status === "recording" || status === "paused");
}

/** Whole minutes and seconds, two digits at least, no hour field: 75 minutes read 75:03. */
export function formatElapsed(durationMs: number): string {
  const totalSeconds = Math.floor(Math.max(0, durationMs) / 1000);
  const minutes = Math.floor(totalSeconds / 60);
  const seconds = totalSeconds % 60;
  return `${String(minutes).padStart(2, "0")}:${String(seconds).padStart(2, "0")}`;
}

export const RESTING_BAR_HEIGHT = 20;
const QUIET_LEVEL = 0.02;

/**
 * Bar heights in percent for a level of 0 ... 1: even bars rise with the full level, odd
 * ones with three quarters of it, each with a little noise from `random` (0 ... 1).
 */
export function levelBarHeights(
  level: number,
  barCount: number,
  random: () => number = Math.random,
): number[] {
  const clamped = Math.min(1, Math.max(0, Number.isFinite(level) ? level : 0));
  if (clamped < QUIET_LEVEL) return Array<number>(barCount).fill(RESTING_BAR_HEIGHT);
  return Array.from({ length: barCount }, (_, index) => {
    const factor = index % 2 === 0 ? 1 : 0.75;
    return RESTING_BAR_HEIGHT + clamped * 80 * factor + random() * 10 * clamped;
  });
}
