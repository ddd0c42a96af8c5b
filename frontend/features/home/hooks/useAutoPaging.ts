import { type RefObject, useEffect } from "react";

/**
 * Keeps fetching pages while the shown rows cannot fill the scroll container: a filter that
 * keeps a few rows of each page leaves nothing to scroll, and an end marker that stays in view
 * fires no second intersection, so neither scroll trigger would ever ask again.
 */
export function useAutoPaging(
  active: boolean,
  container: RefObject<HTMLElement | null>,
  isLoadingMore: boolean,
  loadedCount: number,
  loadMore: () => void,
) {
  useEffect(() => {
    if (!active || isLoadingMore) return;
    const root = container.current;
    if (root && root.scrollHeight > root.clientHeight) return;
    loadMore();
  }, [active, container, isLoadingMore, loadedCount, loadMore]);
}
