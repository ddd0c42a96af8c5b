import { useEffect, useState } from "react";

export const BLINK_PERIOD_MS = 1_000;
export const BLINK_FOR_MS = 10_000;

/**
 * A light that is on, then off, each for `periodMs`, for `forMs` after it becomes `active`;
 * steadily on otherwise. The web view recomposes the whole window for every change, so a
 * decoration flips once a second at most, only for a while after the window gains the
 * user's eye, and never while nobody looks: a screen at rest costs nothing.
 */
export function useBlink(
  active: boolean,
  periodMs = BLINK_PERIOD_MS,
  forMs = BLINK_FOR_MS,
): boolean {
  const [lit, setLit] = useState(true);
  useEffect(() => {
    if (!active) return;
    const flips = setInterval(() => setLit((value) => !value), periodMs);
    const rest = setTimeout(() => {
      clearInterval(flips);
      setLit(true);
    }, forMs);
    return () => {
      clearInterval(flips);
      clearTimeout(rest);
      setLit(true);
    };
  }, [active, periodMs, forMs]);
  return !active || lit;
}
