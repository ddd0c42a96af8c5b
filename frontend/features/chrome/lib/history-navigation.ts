export type NavigationKind = "PUSH" | "POP" | "REPLACE";

/**
 * The router keeps each entry's position in the browser history state as `idx`. The bar
 * remembers the highest position seen: a push cuts the entries ahead, anything else may only
 * reveal more of them.
 */
export function readHistoryIndex(state: unknown): number | undefined {
  if (typeof state !== "object" || state === null || !("idx" in state)) return undefined;
  const idx = (state as { idx: unknown }).idx;
  return typeof idx === "number" ? idx : undefined;
}

export function nextHighestIndex(highest: number, index: number, kind: NavigationKind): number {
  return kind === "PUSH" ? index : Math.max(highest, index);
}

export function historyButtons(
  index: number | undefined,
  highest: number,
  historyLength: number,
): { canGoBack: boolean; canGoForward: boolean } {
  if (index === undefined) return { canGoBack: historyLength > 1, canGoForward: false };
  return { canGoBack: index > 0, canGoForward: index < highest };
}
