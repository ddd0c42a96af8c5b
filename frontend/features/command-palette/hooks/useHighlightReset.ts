import { useEffect, useRef } from "react";

/** Puts the highlight on the first entry (none for an empty list) when shown and when the count changes. */
export function useHighlightReset(count: number, setHighlight: (index: number) => void) {
  const latest = useRef(setHighlight);
  useEffect(() => {
    latest.current = setHighlight;
  });
  useEffect(() => {
    latest.current(count > 0 ? 0 : -1);
  }, [count]);
}
