import { useCallback, useEffect, useRef, useState } from "react";
import { EMPTY_RECORDINGS_FILTER, type RecordingsFilter, WINDOW_EVENTS } from "../../chrome";

const sendSync = (filter: RecordingsFilter) =>
  window.dispatchEvent(new CustomEvent(WINDOW_EVENTS.filterSync, { detail: filter }));

/**
 * The library's filter, which the page owns and the title bar mirrors. It starts empty at each
 * mount and says so at once: the bar outlives the page, and would otherwise keep counting the
 * filter of the page that was left.
 */
export function useLibraryFilter() {
  const [filter, setFilter] = useState<RecordingsFilter>(EMPTY_RECORDINGS_FILTER);
  const latest = useRef(filter);
  useEffect(() => {
    latest.current = filter;
  });

  useEffect(() => {
    const onChange = (event: Event) => {
      const detail = (event as CustomEvent<RecordingsFilter | null>).detail;
      if (!detail) return;
      latest.current = detail;
      setFilter(detail);
    };
    const onRequest = () => sendSync(latest.current);
    window.addEventListener(WINDOW_EVENTS.filterChange, onChange);
    window.addEventListener(WINDOW_EVENTS.filterRequest, onRequest);
    sendSync(latest.current);
    return () => {
      window.removeEventListener(WINDOW_EVENTS.filterChange, onChange);
      window.removeEventListener(WINDOW_EVENTS.filterRequest, onRequest);
    };
  }, []);

  /** A change made on the page (the header's chips): the bar hears of it. */
  const changeFilter = useCallback((next: RecordingsFilter) => {
    latest.current = next;
    setFilter(next);
    sendSync(next);
  }, []);

  return { filter, changeFilter };
}
