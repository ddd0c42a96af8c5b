/**
 * The highlight after an arrow key over `count` entries: down from the last wraps to the first
 * and from none goes to the first; up from the first wraps to the last and from none goes to
 * the last. -1 is no highlight.
 */
export function moveHighlight(current: number, count: number, key: "ArrowDown" | "ArrowUp") {
  if (count === 0) return -1;
  if (key === "ArrowDown") return current < 0 || current >= count - 1 ? 0 : current + 1;
  return current <= 0 || current >= count ? count - 1 : current - 1;
}
