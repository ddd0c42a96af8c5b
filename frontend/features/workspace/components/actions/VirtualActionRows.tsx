import {
  defaultRangeExtractor,
  measureElement,
  observeElementRect,
  useVirtualizer,
  type Range,
} from "@tanstack/react-virtual";
import { useCallback, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from "react";
import type { ActionCard } from "../../lib/action-cards";

export type ActionRow =
  { kind: "day"; key: string; label: string } | { kind: "card"; key: string; card: ActionCard };

export interface VirtualActionRowsProps {
  rows: readonly ActionRow[];
  /** The element that scrolls the list; the list may sit below other content in it. */
  scrollElement(): HTMLElement | null;
  renderCard(card: ActionCard): ReactNode;
  /** Dashed lines between cards, for the list without day headers. */
  dashed?: boolean;
}

const ESTIMATES = { day: 28, card: 64 };

/**
 * Only the rows in and near the view are in the page. The row holding the keyboard focus stays
 * mounted while scrolled away, so focus and the context-menu key keep their row.
 */
export function VirtualActionRows({
  rows,
  scrollElement,
  renderCard,
  dashed,
}: VirtualActionRowsProps) {
  const list = useRef<HTMLUListElement>(null);
  const [offset, setOffset] = useState(0);
  const focusedKey = useRef<string | null>(null);
  const rowsRef = useRef(rows);
  rowsRef.current = rows;

  // The header and search field above the list scroll with it; they stay as they are while
  // the list is shown.
  useLayoutEffect(() => setOffset(list.current?.offsetTop ?? 0), []);

  const estimateSize = useCallback(
    (index: number) => ESTIMATES[rowsRef.current[index]?.kind ?? "card"],
    [],
  );
  const virtualizer = useVirtualizer({
    count: rows.length,
    getScrollElement: scrollElement,
    getItemKey: (index) => rows[index]?.key ?? index,
    estimateSize,
    overscan: 6,
    scrollMargin: offset,
    // An element not laid out yet reports no size; a window's height of rows stands in
    // rather than the overscan alone.
    observeElementRect: (instance, report) =>
      observeElementRect(instance, (rect) =>
        report(rect.height > 0 ? rect : { width: rect.width, height: window.innerHeight }),
      ),
    measureElement: (element, entry, instance) =>
      measureElement(element, entry, instance) || estimateSize(instance.indexFromElement(element)),
    rangeExtractor: (range: Range) => {
      const indexes = defaultRangeExtractor(range);
      const key = focusedKey.current;
      if (key === null) return indexes;
      const kept = rowsRef.current.findIndex((row) => row.key === key);
      if (kept < 0 || indexes.includes(kept)) return indexes;
      return [...indexes, kept].sort((a, b) => a - b);
    },
  });

  // Rows are counted among the cards only, as a reader would count them.
  const { positions, cards } = useMemo(() => {
    let count = 0;
    const at = rows.map((row) => (row.kind === "card" ? ++count : 0));
    return { positions: at, cards: count };
  }, [rows]);

  return (
    <ul
      ref={list}
      aria-label="Actions"
      className="relative"
      style={{ height: virtualizer.getTotalSize() }}
      onFocus={(event) => {
        const row = (event.target as HTMLElement).closest<HTMLElement>("[data-row-key]");
        focusedKey.current = row?.dataset.rowKey ?? null;
      }}
      onBlur={(event) => {
        if (!list.current?.contains(event.relatedTarget as Node | null)) focusedKey.current = null;
      }}
    >
      {virtualizer.getVirtualItems().map((item) => {
        const row = rows[item.index];
        if (!row) return null;
        const place = {
          position: "absolute" as const,
          top: 0,
          left: 0,
          width: "100%",
          transform: `translateY(${item.start - virtualizer.options.scrollMargin}px)`,
        };
        if (row.kind === "day") {
          return (
            <li
              key={row.key}
              ref={virtualizer.measureElement}
              data-index={item.index}
              data-row-key={row.key}
              style={place}
              className={item.index === 0 ? "pb-1" : "pb-1 pt-4"}
            >
              <h3 className="text-xs font-semibold text-neutral-500">{row.label}</h3>
            </li>
          );
        }
        return (
          <li
            key={row.key}
            ref={virtualizer.measureElement}
            data-index={item.index}
            data-row-key={row.key}
            aria-setsize={cards}
            aria-posinset={positions[item.index]}
            style={place}
            className={dashed ? "border-b border-dashed border-neutral-200" : undefined}
          >
            {renderCard(row.card)}
          </li>
        );
      })}
    </ul>
  );
}
