// The numbers of the satellite cards' swipe-to-dismiss, as pure functions of the gesture.

export const SWIPE = {
  /** Card width when it cannot be measured. */
  fallbackWidth: 320,
  /** How far past the card's width a dismissed card flies. */
  flyOut: 80,
  /** A pull to the left moves the card by this share of the pointer's travel. */
  leftPull: 0.15,
  /** Wheel gestures may pull the card this far left. */
  wheelMinOffset: -20,
  /** Pointer travel beyond this counts as a drag, not a click. */
  dragSlop: 6,
  wheelIdleMs: 100,
  settleMs: 150,
} as const;

export function swipeThreshold(cardWidth: number): number {
  return Math.min(140, 0.35 * cardWidth);
}

export function dragOffset(dx: number): number {
  return dx >= 0 ? dx : dx * SWIPE.leftPull;
}

export function isHorizontalWheel(deltaX: number, deltaY: number): boolean {
  return Math.abs(deltaX) >= 1 && Math.abs(deltaX) >= Math.abs(deltaY);
}

export function wheelOffset(offset: number, deltaX: number, cardWidth: number): number {
  return Math.min(Math.max(offset - deltaX, SWIPE.wheelMinOffset), cardWidth + SWIPE.flyOut);
}

export function cardOpacity(offset: number): number {
  return offset > 0 ? Math.max(0.4, 1 - offset / 320) : 1;
}
