import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
  type CSSProperties,
  type PointerEvent,
} from "react";
import {
  cardOpacity,
  dragOffset,
  isHorizontalWheel,
  SWIPE,
  swipeThreshold,
  wheelOffset,
} from "../lib/swipe";

/** What the card element takes: its ref callback, its moving style and its pointer handlers. */
export interface SwipeBinding {
  attachCard(element: HTMLDivElement | null): void;
  style: CSSProperties;
  handlers: {
    onPointerDown(event: PointerEvent<HTMLDivElement>): void;
    onPointerMove(event: PointerEvent<HTMLDivElement>): void;
    onPointerUp(): void;
    onPointerCancel(): void;
  };
}

/**
 * Lets a card be swiped to the right, by pointer or horizontal wheel, to dismiss it. Spread
 * `handlers` on the card, pass `attachCard` as its ref, apply `style`. `wasDragged` tells a click that ends
 * a drag from a real click.
 */
export function useSwipeToDismiss(onDismiss: () => void) {
  // A callback ref: the wheel listener follows the card element itself.
  const [card, attachCard] = useState<HTMLDivElement | null>(null);
  const [offset, setOffsetState] = useState(0);
  const [animating, setAnimating] = useState(false);
  const offsetRef = useRef(0);
  const pointer = useRef<{ id: number; x: number } | null>(null);
  const dragged = useRef(false);
  const wheelTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const latest = useRef(onDismiss);
  useLayoutEffect(() => {
    latest.current = onDismiss;
  });

  const setOffset = useCallback((value: number) => {
    offsetRef.current = value;
    setOffsetState(value);
  }, []);

  const cardWidth = useCallback(
    () => card?.getBoundingClientRect().width || SWIPE.fallbackWidth,
    [card],
  );

  const settle = useCallback(() => {
    const width = cardWidth();
    setAnimating(true);
    if (offsetRef.current > swipeThreshold(width)) {
      setOffset(width + SWIPE.flyOut);
      requestAnimationFrame(() => latest.current());
    } else {
      setOffset(0);
      requestAnimationFrame(() => setTimeout(() => setAnimating(false), SWIPE.settleMs));
    }
  }, [cardWidth, setOffset]);

  const onPointerDown = useCallback((event: PointerEvent<HTMLDivElement>) => {
    pointer.current = { id: event.pointerId, x: event.clientX };
    dragged.current = false;
    setAnimating(false);
    try {
      event.currentTarget.setPointerCapture(event.pointerId);
    } catch {
      // Capturing only keeps the drag when the pointer leaves the small window.
    }
  }, []);

  const onPointerMove = useCallback(
    (event: PointerEvent<HTMLDivElement>) => {
      const start = pointer.current;
      if (!start || start.id !== event.pointerId) return;
      const dx = event.clientX - start.x;
      if (Math.abs(dx) > SWIPE.dragSlop) dragged.current = true;
      setOffset(dragOffset(dx));
    },
    [setOffset],
  );

  const onPointerEnd = useCallback(() => {
    if (!pointer.current) return;
    pointer.current = null;
    settle();
  }, [settle]);

  // React's wheel listener is passive; the page's own scrolling must be held back here.
  useEffect(() => {
    if (!card) return;
    const onWheel = (event: WheelEvent) => {
      if (!isHorizontalWheel(event.deltaX, event.deltaY)) return;
      event.preventDefault();
      dragged.current = true;
      setAnimating(false);
      setOffset(wheelOffset(offsetRef.current, event.deltaX, cardWidth()));
      clearTimeout(wheelTimer.current);
      wheelTimer.current = setTimeout(settle, SWIPE.wheelIdleMs);
    };
    card.addEventListener("wheel", onWheel, { passive: false });
    return () => {
      card.removeEventListener("wheel", onWheel);
      clearTimeout(wheelTimer.current);
    };
  }, [card, cardWidth, setOffset, settle]);

  const reset = useCallback(() => {
    setOffset(0);
    setAnimating(false);
  }, [setOffset]);

  const style: CSSProperties = {
    transform: `translateX(${offset}px)`,
    opacity: cardOpacity(offset),
    transition: animating
      ? "transform 150ms cubic-bezier(0.4, 0, 0.2, 1), opacity 150ms cubic-bezier(0.4, 0, 0.2, 1)"
      : "none",
  };

  const wasDragged = useCallback(() => dragged.current, []);
  return {
    binding: {
      attachCard,
      style,
      handlers: {
        onPointerDown,
        onPointerMove,
        onPointerUp: onPointerEnd,
        onPointerCancel: onPointerEnd,
      },
    } satisfies SwipeBinding,
    offset,
    wasDragged,
    reset,
  };
}

/** Keeps a press on a button from starting a swipe of the card around it. */
export const keepPressFromCard = {
  onPointerDown: (event: PointerEvent) => event.stopPropagation(),
  onPointerUp: (event: PointerEvent) => event.stopPropagation(),
};
