import {
  defaultRangeExtractor,
  measureElement,
  observeElementRect,
  useVirtualizer,
  useWindowVirtualizer,
  type Range,
  type Virtualizer,
} from "@tanstack/react-virtual";
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from "react";
import type { TranscriptLine } from "../../../summaries";

export interface TranscriptRowsProps {
  segments: readonly TranscriptLine[];
  /** A row's content; the list owns the row element itself. */
  renderRow(segment: TranscriptLine, index: number): ReactNode;
}

const ESTIMATED_ROW = 72;
const OVERSCAN = 4;

/** The nearest ancestor that scrolls, else the window (the shared page scrolls the document). */
function scrollParentOf(node: HTMLElement | null): HTMLElement | Window {
  for (let at = node?.parentElement; at && at !== document.body; at = at.parentElement) {
    const { overflowY } = getComputedStyle(at);
    if (overflowY === "auto" || overflowY === "scroll" || overflowY === "overlay") return at;
  }
  return window;
}

const isWindow = (scroller: HTMLElement | Window): scroller is Window => scroller === window;

/** Where the list starts inside the scroller's content: rows above it are not the list's. */
function offsetIn(list: HTMLElement, scroller: HTMLElement | Window): number {
  const top = list.getBoundingClientRect().top;
  if (isWindow(scroller)) return top + window.scrollY;
  return top - scroller.getBoundingClientRect().top - scroller.clientTop + scroller.scrollTop;
}

interface Span {
  first: number;
  last: number;
}

/** The rows the document's text selection covers; a selection reaching past the list covers its ends. */
function selectedSpan(list: HTMLUListElement | null, count: number): Span | null {
  const selection = window.getSelection();
  if (!list || !selection || selection.rangeCount === 0 || selection.isCollapsed) return null;
  const range = selection.getRangeAt(0);
  if (!range.intersectsNode(list)) return null;
  const rowOf = (node: Node, outside: number) => {
    if (!list.contains(node)) return outside;
    const element = node.nodeType === Node.ELEMENT_NODE ? (node as Element) : node.parentElement;
    const row = element?.closest<HTMLElement>("[data-index]");
    return row && list.contains(row) ? Number(row.dataset.index) : outside;
  };
  return { first: rowOf(range.startContainer, 0), last: rowOf(range.endContainer, count - 1) };
}

/**
 * The rows that stay in the page while scrolled away: the row holding the keyboard focus (a
 * text being edited, a check box), and every row the document's text selection covers, so an
 * edit or a caret is never dropped with its row and copying a selection copies all of it.
 */
function useKeptRows(list: React.RefObject<HTMLUListElement | null>, count: number) {
  const focused = useRef<string | null>(null);
  const [selected, setSelected] = useState<Span | null>(null);
  useEffect(() => {
    const update = () => {
      const next = selectedSpan(list.current, count);
      setSelected((current) =>
        current?.first === next?.first && current?.last === next?.last ? current : next,
      );
    };
    document.addEventListener("selectionchange", update);
    return () => document.removeEventListener("selectionchange", update);
  }, [list, count]);
  const onFocus = useCallback((event: React.FocusEvent) => {
    const row = (event.target as HTMLElement).closest<HTMLElement>("[data-row-key]");
    focused.current = row?.dataset.rowKey ?? null;
  }, []);
  const onBlur = useCallback(
    (event: React.FocusEvent) => {
      if (!list.current?.contains(event.relatedTarget as Node | null)) focused.current = null;
    },
    [list],
  );
  return useMemo(
    () => ({ onFocus, onBlur, focusedKey: () => focused.current, selected }),
    [onFocus, onBlur, selected],
  );
}

type AnyVirtualizer = Virtualizer<HTMLElement, HTMLLIElement> | Virtualizer<Window, HTMLLIElement>;

interface VirtualOptions {
  count: number;
  scrollMargin: number;
  getItemKey(index: number): string;
  rangeExtractor(range: Range): number[];
  estimateSize(): number;
  measured(size: number): void;
}

function shared({ measured, ...options }: VirtualOptions) {
  return {
    ...options,
    overscan: OVERSCAN,
    measureElement: (
      element: HTMLLIElement,
      entry: ResizeObserverEntry | undefined,
      instance: AnyVirtualizer,
    ) => {
      const size = measureElement(
        element,
        entry,
        instance as Virtualizer<HTMLElement, HTMLLIElement>,
      );
      if (size > 0) measured(size);
      return size || options.estimateSize();
    },
  };
}

/**
 * Rows not yet measured are estimated at the mean of those that were: an estimate off by a
 * pixel makes the list shift the scroller for every row measured above the window.
 */
function useRowEstimate() {
  const sizes = useRef({ total: 0, count: 0 });
  const estimateSize = useCallback(
    () =>
      sizes.current.count === 0
        ? ESTIMATED_ROW
        : Math.round(sizes.current.total / sizes.current.count),
    [],
  );
  const measured = useCallback((size: number) => {
    sizes.current.total += size;
    sizes.current.count += 1;
  }, []);
  return { estimateSize, measured };
}

interface ListProps extends TranscriptRowsProps {
  virtualizer: AnyVirtualizer;
  list: React.RefObject<HTMLUListElement | null>;
  kept: ReturnType<typeof useKeptRows>;
}

function RowList({ segments, renderRow, virtualizer, list, kept }: ListProps) {
  const margin = virtualizer.options.scrollMargin;
  return (
    <ul
      ref={list}
      aria-label="Transcript"
      className="relative"
      style={{ height: virtualizer.getTotalSize() }}
      onFocus={kept.onFocus}
      onBlur={kept.onBlur}
    >
      {virtualizer.getVirtualItems().map((item) => {
        const segment = segments[item.index];
        if (!segment) return null;
        return (
          <li
            key={segment.id}
            ref={virtualizer.measureElement}
            data-index={item.index}
            data-row-key={segment.id}
            data-testid="transcript-segment"
            data-segment-position={segment.rawIndex ?? item.index}
            aria-setsize={segments.length}
            aria-posinset={item.index + 1}
            className={`absolute top-0 left-0 flex w-full gap-3 py-3 ${item.index > 0 ? "border-t border-neutral-100" : ""}`}
            style={{ transform: `translateY(${item.start - margin}px)` }}
          >
            {renderRow(segment, item.index)}
          </li>
        );
      })}
    </ul>
  );
}

function ElementRows(props: TranscriptRowsProps & { scroller: HTMLElement } & Shared) {
  const { scroller, options, list, kept } = props;
  const virtualizer = useVirtualizer<HTMLElement, HTMLLIElement>({
    ...shared(options),
    getScrollElement: () => scroller,
    // A scroller not laid out yet reports no size; a window's height of rows stands in.
    observeElementRect: (instance, report) =>
      observeElementRect(instance, (rect) =>
        report(rect.height > 0 ? rect : { width: rect.width, height: window.innerHeight }),
      ),
  });
  return <RowList {...props} virtualizer={virtualizer} list={list} kept={kept} />;
}

function WindowRows(props: TranscriptRowsProps & Shared) {
  const { options, list, kept } = props;
  const virtualizer = useWindowVirtualizer<HTMLLIElement>(shared(options));
  return <RowList {...props} virtualizer={virtualizer} list={list} kept={kept} />;
}

interface Shared {
  options: VirtualOptions;
  list: React.RefObject<HTMLUListElement | null>;
  kept: ReturnType<typeof useKeptRows>;
}

/**
 * The transcript's rows, only those in and near the scroller's window in the page: a two-hour
 * transcript holds thousands of them. Everything that works on segments (selection, copying,
 * speaker changes) reads the segment list, never the rows in the page.
 */
export function TranscriptRows({ segments, renderRow }: TranscriptRowsProps) {
  const list = useRef<HTMLUListElement>(null);
  const [scroller, setScroller] = useState<HTMLElement | Window | null>(null);
  const [scrollMargin, setScrollMargin] = useState(0);
  const kept = useKeptRows(list, segments.length);
  const estimate = useRowEstimate();

  useLayoutEffect(() => setScroller(scrollParentOf(list.current)), []);
  // Content above the list (the page's header, the selection bar) moves it in the scroller;
  // each new render of the view may have changed it, scrolling alone does not.
  useLayoutEffect(() => {
    if (list.current && scroller) setScrollMargin(Math.round(offsetIn(list.current, scroller)));
  }, [scroller, renderRow]);

  const getItemKey = useCallback(
    (index: number) => segments[index]?.id ?? String(index),
    [segments],
  );
  const rangeExtractor = useCallback(
    (range: Range) => {
      const indexes = defaultRangeExtractor(range);
      const focusedKey = kept.focusedKey();
      const focused = focusedKey === null ? -1 : segments.findIndex((s) => s.id === focusedKey);
      const { selected } = kept;
      if (focused < 0 && !selected) return indexes;
      const all = new Set(indexes);
      if (focused >= 0) all.add(focused);
      const last = Math.min(selected?.last ?? -1, segments.length - 1);
      for (let i = selected?.first ?? 0; i <= last; i += 1) all.add(i);
      return [...all].sort((a, b) => a - b);
    },
    [kept, segments],
  );
  const options = {
    count: segments.length,
    scrollMargin,
    getItemKey,
    rangeExtractor,
    ...estimate,
  };

  if (!scroller) return <ul ref={list} aria-label="Transcript" />;
  return isWindow(scroller) ? (
    <WindowRows
      segments={segments}
      renderRow={renderRow}
      options={options}
      list={list}
      kept={kept}
    />
  ) : (
    <ElementRows
      segments={segments}
      renderRow={renderRow}
      scroller={scroller}
      options={options}
      list={list}
      kept={kept}
    />
  );
}
