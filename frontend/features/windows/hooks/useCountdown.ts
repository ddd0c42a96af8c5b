import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";

/**
 * Counts `seconds` down by one a second from mount; `onZero` runs each time it reaches 0, and
 * then it stays at 0 until `restart`, which starts a full count afresh.
 */
export function useCountdown(seconds: number, onZero: () => void) {
  const [remaining, setRemaining] = useState(seconds);
  const [round, setRound] = useState(0);
  const latest = useRef(onZero);
  useLayoutEffect(() => {
    latest.current = onZero;
  });

  useEffect(() => {
    if (remaining <= 0) return;
    const timer = setTimeout(() => setRemaining((value) => value - 1), 1000);
    return () => clearTimeout(timer);
  }, [remaining, round]);

  useEffect(() => {
    if (remaining === 0) latest.current();
  }, [remaining, round]);

  const restart = useCallback(() => {
    setRemaining(seconds);
    setRound((value) => value + 1);
  }, [seconds]);

  return { remaining, progress: (remaining / seconds) * 100, restart };
}
