import { act, fireEvent, render, screen } from "@testing-library/react";
import { useRef, useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { RecordingsFilter } from "../../../chrome";
import type { RecordingsListState } from "../../../library";
import type { RecordingListItem } from "../../../../shared/types/recording";
import type { ServerSearch } from "../../lib/shown-list";
import { LibraryView } from "./LibraryView";

// The first render of a file pays for its modules: on a loaded machine that outlasts 5 s.
const SLOW_RENDER = { timeout: 20_000 };

const NO_FILTER: RecordingsFilter = { selectedTagIds: [], selectedDate: null, tagNames: {} };
const NO_SEARCH: ServerSearch = { usable: false, recordings: [], isLoading: false, error: null };

let serial = 0;
const recording = (title: string, tagIds: string[] = []): RecordingListItem => {
  serial += 1;
  return {
    id: `r${serial}`,
    title,
    hasSummarization: false,
    recordingAt: new Date(Date.UTC(2026, 0, 1) - serial * 60_000).toISOString(),
    tags: tagIds.map((id) => ({ id, name: id })),
  };
};
const page = (n: number, tagIds: string[] = []) =>
  Array.from({ length: 3 }, (_, i) => recording(`Meeting ${n}.${i}`, i === 0 ? tagIds : []));

/** A list whose next page arrives only when the test says so. */
function pagedList(pages: RecordingListItem[][]) {
  const requests: Array<() => void> = [];
  function useList(): RecordingsListState {
    const [loaded, setLoaded] = useState(1);
    const [loading, setLoading] = useState(false);
    const loadMore = () => {
      if (loading || loaded >= pages.length) return;
      setLoading(true);
      requests.push(() => {
        setLoaded((n) => n + 1);
        setLoading(false);
      });
    };
    return {
      recordings: pages.slice(0, loaded).flat(),
      isLoading: false,
      isFetching: loading,
      isLoadingMore: loading,
      hasMore: loaded < pages.length,
      error: null,
      loadMore,
      refresh: async () => undefined,
      clearCache: async () => undefined,
      removeRecording: () => undefined,
      updateRecordingTitle: () => undefined,
      updateRecordingTags: () => undefined,
    };
  }
  const answer = async () => {
    const next = requests.shift();
    if (!next) throw new Error("no page was asked for");
    await act(async () => next());
  };
  return { useList, requests, answer };
}

interface HarnessProps {
  useList(): RecordingsListState;
  filter?: RecordingsFilter;
  searchText?: string;
  search?: ServerSearch;
  scrollable?: boolean;
  onImport?(): void;
}

function Harness({
  useList,
  filter = NO_FILTER,
  searchText = "",
  search = NO_SEARCH,
  scrollable,
  onImport,
}: HarnessProps) {
  const list = useList();
  const scroller = useRef<HTMLDivElement>(null);
  return (
    <div
      ref={(element) => {
        scroller.current = element;
        if (element && scrollable) {
          Object.defineProperty(element, "scrollHeight", { configurable: true, value: 2000 });
          Object.defineProperty(element, "clientHeight", { configurable: true, value: 500 });
        }
      }}
    >
      <LibraryView
        list={list}
        pendingCount={0}
        showOrgView={false}
        organizationLoading={false}
        searchText={searchText}
        search={search}
        filter={filter}
        onFilterChange={() => undefined}
        scrollContainer={scroller}
        onOpenRecording={() => undefined}
        onImportRecording={onImport ?? (() => undefined)}
      />
    </div>
  );
}

// Every text the view showed along the way, so a state that flashed for one render is caught.
function watchTexts() {
  const seen = new Set<string>();
  const observer = new MutationObserver(() => seen.add(document.body.textContent ?? ""));
  observer.observe(document.body, { childList: true, subtree: true, characterData: true });
  return {
    everShown: (text: string) => [...seen].some((t) => t.includes(text)),
    stop: () => observer.disconnect(),
  };
}

const tagFilter = (id: string): RecordingsFilter => ({ ...NO_FILTER, selectedTagIds: [id] });

afterEach(() => vi.useRealTimers());

describe("paging under a filter that leaves too few rows to scroll", SLOW_RENDER, () => {
  it("finds a label only page 3 holds without a scroll, and claims no result on the way", async () => {
    const list = pagedList([page(1), page(2), page(3, ["late"]), page(4)]);
    const texts = watchTexts();
    render(<Harness useList={list.useList} filter={tagFilter("late")} />);
    expect(screen.getByLabelText("Loading more")).toBeInTheDocument();
    await list.answer();
    await list.answer();
    expect(screen.getByText("Meeting 3.0")).toBeInTheDocument();
    // The container still cannot scroll: it goes on to the end.
    await list.answer();
    expect(list.requests).toHaveLength(0);
    expect(screen.queryByLabelText("Loading more")).toBeNull();
    texts.stop();
    expect(texts.everShown("No Results Found")).toBe(false);
  });

  it('says "No Results Found" only once the last page is in', async () => {
    const list = pagedList([page(1), page(2), page(3)]);
    render(<Harness useList={list.useList} filter={tagFilter("none")} />);
    await list.answer();
    expect(screen.queryByText("No Results Found")).toBeNull();
    await list.answer();
    expect(screen.getByText("No Results Found")).toBeInTheDocument();
    expect(screen.getByText("No recordings match the selected filters")).toBeInTheDocument();
  });

  it("stops asking when the filter is cleared, and when the rows can scroll", async () => {
    const list = pagedList([page(1), page(2), page(3), page(4)]);
    const view = render(<Harness useList={list.useList} filter={tagFilter("none")} />);
    expect(list.requests).toHaveLength(1);
    view.rerender(<Harness useList={list.useList} filter={NO_FILTER} />);
    await list.answer();
    expect(list.requests).toHaveLength(0);

    const scrolling = pagedList([page(1), page(2), page(3)]);
    view.unmount();
    render(<Harness useList={scrolling.useList} filter={tagFilter("none")} scrollable />);
    expect(scrolling.requests).toHaveLength(0);
  });

  it("a local match (no server search) pages on too; a server search does not", async () => {
    const local = pagedList([page(1), page(2), [recording("Budget review")]]);
    const view = render(<Harness useList={local.useList} searchText="budget" />);
    await local.answer();
    await local.answer();
    expect(screen.getByText("review", { exact: false })).toBeInTheDocument();
    view.unmount();

    const served = pagedList([page(1), page(2)]);
    const answered: ServerSearch = {
      ...NO_SEARCH,
      usable: true,
      recordings: [recording("Budget plan")],
    };
    render(<Harness useList={served.useList} searchText="budget" search={answered} />);
    expect(served.requests).toHaveLength(0);
    expect(screen.getByText("plan", { exact: false })).toBeInTheDocument();
  });
});

describe("the library's states", SLOW_RENDER, () => {
  it("shows the local match while the server search loads", () => {
    const list = pagedList([[recording("Budget plan"), recording("Hiring")]]);
    const loading: ServerSearch = { ...NO_SEARCH, usable: true, isLoading: true };
    render(<Harness useList={list.useList} searchText="budget" search={loading} />);
    expect(screen.getByRole("button", { name: /^Budget plan/ })).toBeInTheDocument();
    expect(screen.queryByText("Hiring")).toBeNull();
  });

  it("a search with nothing found quotes the text", () => {
    const list = pagedList([[recording("Hiring")]]);
    render(<Harness useList={list.useList} searchText="zebra" />);
    expect(screen.getByText('No recordings match "zebra"')).toBeInTheDocument();
  });

  it("a new user's library offers a recording and an import", () => {
    const onImport = vi.fn();
    const list = pagedList([[]]);
    render(<Harness useList={list.useList} onImport={onImport} />);
    expect(screen.getByText("No recordings yet")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Import Recording" }));
    expect(onImport).toHaveBeenCalledTimes(1);
  });
});
