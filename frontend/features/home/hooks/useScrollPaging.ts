import { type RefObject, useEffect, useRef } from "react";

export const END_MARKER_MARGIN_PX = 200;
export const SCROLL_SHARE_TRIGGER = 0.75;

/**
 * Asks for the next page when the end marker (while shown) comes within 200 px of the scroll
 * container's view, or when three quarters of the container are scrolled; `loadMore` ignores
 * repeats.
 */
export function useScrollPaging(
  container: RefObject<HTMLElement | null>,
  marker: RefObject<HTMLElement | null>,
  { hasMore, markerShown }: { hasMore: boolean; markerShown: boolean },
  loadMore: () => void,
) {
  const latest = useRef(loadMore);
  useEffect(() => {
    latest.current = loadMore;
  });

  useEffect(() => {
    const root = container.current;
    const end = marker.current;
    if (!hasMore || !root) return;
    let observer: IntersectionObserver | undefined;
    if (markerShown && end && typeof IntersectionObserver !== "undefined") {
      observer = new IntersectionObserver(
        (entries) => entries.some((entry) => entry.isIntersecting) && latest.current(),
        { root, rootMargin: `${END_MARKER_MARGIN_PX}px`, threshold: 0 },
      );
      observer.observe(end);
    }
    const scrolled = () => {
      const scrollable = root.scrollHeight - root.clientHeight;
      if (scrollable > 0 && root.scrollTop / scrollable >= SCROLL_SHARE_TRIGGER) latest.current();
    };
    root.addEventListener("scroll", scrolled, { passive: true });
    return () => {
      observer?.disconnect();
      root.removeEventListener("scroll", scrolled);
    };
  }, [container, marker, hasMore, markerShown, loadMore]);
}
