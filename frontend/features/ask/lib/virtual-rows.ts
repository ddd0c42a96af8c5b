// Which rows of a long list to draw: rows not yet measured count a fixed height, tops are
// running sums, and only the rows meeting the visible band (plus overscan) are drawn.
export const UNMEASURED_ROW_HEIGHT = 160;

export function rowTops(heights: (number | undefined)[]): { tops: number[]; total: number } {
  const tops: number[] = [];
  let total = 0;
  for (const height of heights) {
    tops.push(total);
    total += height ?? UNMEASURED_ROW_HEIGHT;
  }
  return { tops, total };
}

/** [first, end) of the rows to draw for the band [scrollTop - overscan, scrollTop + height + overscan]. */
export function visibleRange(
  tops: number[],
  total: number,
  scrollTop: number,
  viewport: number,
  overscan: number,
): [number, number] {
  const count = tops.length;
  if (count === 0) return [0, 0];
  const bandTop = scrollTop - overscan;
  const bandBottom = scrollTop + viewport + overscan;
  const bottomOf = (i: number) => (i + 1 < count ? tops[i + 1]! : total);
  // The first row whose bottom reaches the band's top.
  let low = 0;
  let high = count - 1;
  while (low < high) {
    const mid = (low + high) >> 1;
    if (bottomOf(mid) >= bandTop) high = mid;
    else low = mid + 1;
  }
  let end = low;
  while (end < count && tops[end]! < bandBottom) end += 1;
  return [low, Math.min(count, end + 1)];
}

export const PINNED_DISTANCE = 80;
export const isPinned = (scrollTop: number, viewport: number, scrollHeight: number) =>
  scrollHeight - scrollTop - viewport < PINNED_DISTANCE;
