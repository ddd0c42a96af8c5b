import { CornerDownRight, Search } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState, type MouseEvent } from "react";
import { useNavigate } from "react-router";
import { pathSegment } from "../../../../shared/api/path-segment";
import { useAuth } from "../../../auth";
import { useActionCardActions } from "../../hooks/useActionCardActions";
import { useActionItems } from "../../hooks/useActionItems";
import { useAppDefaults } from "../../hooks/useAppDefaults";
import {
  buildCards,
  dayHeader,
  groupByDay,
  iconKind,
  inDateRange,
  matchesSearch,
  panelFitsBeside,
  sortTime,
  type ActionCard,
} from "../../lib/action-cards";
import { ActionTypeIcon } from "../ActionTypeIcon";
import { ActionReviewCard } from "./ActionReviewCard";
import { ActionRowMenu } from "./ActionRowMenu";
import { VirtualActionRows, type ActionRow } from "./VirtualActionRows";

export interface ActionItemsListProps {
  recordingId?: string;
  dateRange?: { start?: string; end?: string };
  showHeader?: boolean;
  showSearch?: boolean;
  showDateHeaders?: boolean;
  /** Replaces the list's own search field as the search text. */
  externalSearchQuery?: string;
  /**
   * Recording titles by id, from the host's recordings list (the library feature sits above this
   * one); a card of a recording missing here reads "Untitled meeting".
   */
  meetingTitles?: ReadonlyMap<string, string>;
}

const NO_TITLES: ReadonlyMap<string, string> = new Map();

/** The titles a list of recordings gives its action cards. */
export function meetingTitlesOf(
  recordings: readonly { id: string; title?: string | null }[],
): ReadonlyMap<string, string> {
  return new Map(recordings.map((recording) => [recording.id, recording.title ?? ""]));
}

function useDebouncedSearch(text: string): string {
  const [settled, setSettled] = useState(() => text.trim().toLowerCase());
  useEffect(() => {
    const timer = setTimeout(() => setSettled(text.trim().toLowerCase()), 300);
    return () => clearTimeout(timer);
  }, [text]);
  return settled;
}

function useParentWidth() {
  const root = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState(0);
  useEffect(() => {
    const parent = root.current?.parentElement;
    if (!parent) return;
    const measure = () => setWidth(parent.getBoundingClientRect().width);
    measure();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(measure);
    observer.observe(parent);
    return () => observer.disconnect();
  }, []);
  return { root, width };
}

// The side column opens a moment after the card is set and lets it go after sliding shut.
function useReviewSelection() {
  const [shown, setShown] = useState<string | null>(null);
  const [open, setOpen] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const select = useCallback((id: string) => {
    clearTimeout(timer.current);
    setShown(id);
    timer.current = setTimeout(() => setOpen(true), 30);
  }, []);
  const close = useCallback(() => {
    clearTimeout(timer.current);
    setOpen(false);
    timer.current = setTimeout(() => setShown(null), 300);
  }, []);
  return { shown, open, select, close };
}

function Skeleton() {
  return (
    <div aria-busy="true" className="flex flex-col gap-6">
      {[0, 1, 2].map((group) => (
        <div key={group} className="flex flex-col gap-2">
          <div className="h-4 w-32 animate-pulse rounded bg-neutral-100" />
          {[0, 1].map((row) => (
            <div key={row} className="h-14 animate-pulse rounded-lg bg-neutral-100" />
          ))}
        </div>
      ))}
    </div>
  );
}

function CardRow(props: {
  card: ActionCard;
  defaults: ReturnType<typeof useAppDefaults>;
  onReview(): void;
  onMenu(event: MouseEvent): void;
}) {
  const { card } = props;
  return (
    <div
      data-action-id={card.id}
      onContextMenu={props.onMenu}
      className="flex items-start gap-3 rounded-lg p-2 hover:bg-neutral-50"
    >
      <ActionTypeIcon
        actionType={iconKind(card)}
        defaultProviderByCategory={props.defaults}
        size={36}
      />
      <div className="min-w-0 flex-1">
        <p className={`text-sm font-medium ${card.preview ? "line-clamp-1" : "line-clamp-2"}`}>
          {card.title}
        </p>
        {card.preview && (
          <p className="flex gap-1 text-xs text-neutral-500">
            <CornerDownRight className="h-3 w-3 shrink-0" aria-hidden />
            <span className="line-clamp-2 whitespace-pre-line">{card.preview}</span>
          </p>
        )}
      </div>
      <button
        type="button"
        onClick={props.onReview}
        className="rounded-lg border border-neutral-300 px-2 py-1 text-xs"
      >
        Review
      </button>
    </div>
  );
}

/** The user's actions grouped by day, with search, a row menu and the review card. */
export function ActionItemsList(props: ActionItemsListProps) {
  const {
    recordingId,
    dateRange,
    showHeader = true,
    showSearch = true,
    showDateHeaders = true,
  } = props;
  const navigate = useNavigate();
  const { user } = useAuth();
  const userId = user?.uid ?? null;
  const items = useActionItems({ limit: 500, recordingId });
  const actions = useActionCardActions(items);
  const defaults = useAppDefaults(userId);
  const [ownSearch, setOwnSearch] = useState("");
  const external = props.externalSearchQuery;
  const rawSearch = external ?? ownSearch;
  const search = useDebouncedSearch(rawSearch);
  const { root, width } = useParentWidth();
  const beside = panelFitsBeside(width);
  const selection = useReviewSelection();
  const [menu, setMenu] = useState<{ card: ActionCard; x: number; y: number } | null>(null);

  const titles = props.meetingTitles ?? NO_TITLES;
  const cards = useMemo(
    () =>
      buildCards(items.data, titles)
        .filter((card) => inDateRange(card, dateRange ?? {}))
        .filter((card) => matchesSearch(card, search)),
    [items.data, titles, dateRange, search],
  );
  const rows = useMemo<ActionRow[]>(
    () =>
      showDateHeaders
        ? groupByDay(cards).flatMap((group) => [
            { kind: "day" as const, key: `day:${group.key}`, label: dayHeader(group.key) },
            ...group.cards.map((card) => ({ kind: "card" as const, key: card.id, card })),
          ])
        : [...cards]
            .sort((a, b) => sortTime(b) - sortTime(a))
            .map((card) => ({ kind: "card" as const, key: card.id, card })),
    [cards, showDateHeaders],
  );
  // Held as state: the list's rows measure against it on their first layout, which runs
  // before a parent's ref would be set.
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  const scrollElement = useCallback(() => scroller, [scroller]);
  // A reviewed card the search has since hidden stays on its card.
  const shownCard =
    selection.shown === null
      ? undefined
      : (cards.find((card) => card.id === selection.shown) ??
        buildCards(items.data, titles).find((card) => card.id === selection.shown));

  const review = (card: ActionCard) => {
    if (card.type === "draft_email") actions.openMail(card);
    else selection.select(card.id);
  };
  const openRecording = (id: string) => void navigate(`/app/recordings/${pathSegment(id)}`);
  const closeMenu = useCallback(() => setMenu(null), []);

  const searchable = showSearch || external !== undefined;
  let content;
  if (items.isLoading) content = <Skeleton />;
  // A failed refetch keeps the list it had; only a list that never loaded shows the error.
  else if (items.error && !items.data)
    content = <p className="text-sm text-red-600">{`Error: ${items.error.message}`}</p>;
  else if (searchable && search && cards.length === 0)
    content = (
      <div className="py-16 text-center">
        <p className="font-medium">No results</p>
        <p className="text-sm text-neutral-500">No actions match your search.</p>
      </div>
    );
  else if (cards.length === 0)
    content = (
      <div className="py-16 text-center">
        <p className="font-medium">No Actions Found.</p>
        <p className="text-sm text-neutral-500">
          There are no &quot;Actions&quot; for this summary
        </p>
      </div>
    );
  else
    content = (
      <VirtualActionRows
        rows={rows}
        scrollElement={scrollElement}
        dashed={!showDateHeaders}
        renderCard={(card) => (
          <CardRow
            card={card}
            defaults={defaults}
            onReview={() => review(card)}
            onMenu={(event) => {
              event.preventDefault();
              setMenu({ card, x: event.clientX, y: event.clientY });
            }}
          />
        )}
      />
    );

  const card = shownCard && (
    <ActionReviewCard
      action={shownCard}
      variant={beside ? "side" : "modal"}
      onClose={selection.close}
      onOpenRecording={openRecording}
      onExport={(provider) => actions.exportTo(shownCard, provider)}
      onUpdateDueDate={(id, due) => void actions.updateDueDate(id, due)}
      defaultProviderByCategory={defaults}
      connected={actions.connected}
      exporting={actions.isExporting}
    />
  );
  return (
    <div ref={root} data-testid="action-items-list" className="flex h-full min-h-0 w-full">
      <div ref={setScroller} className="relative min-w-0 flex-1 overflow-y-auto p-6">
        {showHeader && <h1 className="mb-4 font-serif text-3xl">Actions</h1>}
        {showSearch && external === undefined && (
          <label className="mb-4 flex items-center gap-2 rounded-lg border border-neutral-300 px-2 py-1.5">
            <Search className="h-4 w-4 text-neutral-400" aria-hidden />
            <input
              type="search"
              placeholder="Search actions"
              value={ownSearch}
              onChange={(event) => setOwnSearch(event.target.value)}
              className="flex-1 text-sm outline-none"
            />
          </label>
        )}
        {content}
      </div>
      {beside ? (
        <div
          className="shrink-0 overflow-hidden transition-[width] duration-300"
          style={{ width: selection.open ? 400 : 0 }}
        >
          {card}
        </div>
      ) : (
        selection.shown && card
      )}
      {menu && (
        <ActionRowMenu
          x={menu.x}
          y={menu.y}
          connected={actions.connected}
          exporting={actions.isExporting}
          onClose={closeMenu}
          onReview={() => review(menu.card)}
          onExport={(provider) => void actions.exportTo(menu.card, provider)}
          onDone={() => void actions.complete(menu.card)}
          onCopy={() => void actions.copy(menu.card)}
          onDelete={() => void actions.remove(menu.card)}
        />
      )}
    </div>
  );
}
