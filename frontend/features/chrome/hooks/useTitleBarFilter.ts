import { useCallback, useEffect, useState } from "react";
import { EMPTY_RECORDINGS_FILTER, type RecordingsFilter } from "../lib/recordings-filter";
import { WINDOW_EVENTS } from "../lib/window-events";

/**
 * The title bar's copy of the library's filter. The library owns the filter: at mount the bar
 * asks for it, and every change made here is sent back.
 */
export function useTitleBarFilter() {
  const [filter, setFilter] = useState<RecordingsFilter>(EMPTY_RECORDINGS_FILTER);

  useEffect(() => {
    const onSync = (event: Event) => {
      const detail = (event as CustomEvent<RecordingsFilter | null>).detail;
      if (detail) setFilter(detail);
    };
    window.addEventListener(WINDOW_EVENTS.filterSync, onSync);
    window.dispatchEvent(new Event(WINDOW_EVENTS.filterRequest));
    return () => window.removeEventListener(WINDOW_EVENTS.filterSync, onSync);
  }, []);

  const changeFilter = useCallback((next: RecordingsFilter) => {
    setFilter(next);
    window.dispatchEvent(new CustomEvent(WINDOW_EVENTS.filterChange, { detail: next }));
  }, []);

  return { filter, changeFilter };
}
