import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { createElement, Fragment, useState } from "react";
import { MemoryRouter } from "react-router";
import { expect, it, vi } from "vitest";
import { AuthContext, type AuthContextValue } from "../../frontend/features/auth";
import { ActionItemsList } from "../../frontend/features/workspace";
import { actionItemsQueryKeys } from "../../frontend/features/workspace/api/action-item-types";
import { integrationStatusesQueryKey } from "../../frontend/features/workspace/api/integration-export";

// The actions view over 500 cached items: from mounting to the painted list, and from a
// search's debounce firing to the narrowed list. The reference is a bare list of the same
// titles, mounted and narrowed by the same text, in the same run. jsdom lays nothing out: the
// view fills a window's height (768 px here) with rows, as it would on screen.
const ITEMS = 500;
const ROUNDS = 15;
const SEARCH = "budget 4";

const hierarchy = {
  data: Array.from({ length: 50 }, (_, group) => ({
    id: `g${group}`,
    subtasks: Array.from({ length: ITEMS / 50 }, (_, n) => {
      const i = group * 10 + n;
      return {
        id: `act-${i}`,
        title: `Follow up on budget ${i}`,
        actionType: ["create_reminder", "send_message", "draft_email"][i % 3],
        createdAt: new Date(Date.UTC(2025, 0, 1) - i * 3_600_000).toISOString(),
        recordingId: `rec-${i % 20}`,
        metadata: { payload: { message: { body: `Numbers for line ${i}, please` } } },
      };
    }),
  })),
};
const titles = new Map(Array.from({ length: 20 }, (_, i) => [`rec-${i}`, `Planning ${i}`]));
const auth = { user: null, loading: false } as unknown as AuthContextValue;

class NoResize {
  observe() {}
  unobserve() {}
  disconnect() {}
}
globalThis.ResizeObserver ??= NoResize as unknown as typeof ResizeObserver;

function mountList() {
  const client = new QueryClient({
    defaultOptions: { queries: { staleTime: Infinity, retry: false } },
  });
  client.setQueryData(actionItemsQueryKeys.list({ limit: 500 }), hierarchy);
  client.setQueryData(integrationStatusesQueryKey, {
    todoist: true,
    ticktick: false,
    clickup: false,
    linear: false,
  });
  return render(
    createElement(
      QueryClientProvider,
      { client },
      createElement(
        AuthContext.Provider,
        { value: auth },
        createElement(
          MemoryRouter,
          null,
          createElement(ActionItemsList, { meetingTitles: titles }),
        ),
      ),
    ),
  );
}

function BareList() {
  const [search, setSearch] = useState("");
  const rows = hierarchy.data
    .flatMap((group) => group.subtasks)
    .filter((item) => item.title.toLowerCase().includes(search));
  return createElement(
    Fragment,
    null,
    createElement("input", {
      placeholder: "Search actions",
      onChange: (e: { target: { value: string } }) =>
        setTimeout(() => setSearch(e.target.value.trim().toLowerCase()), 300),
    }),
    createElement(
      "ul",
      null,
      ...rows.map((item) =>
        createElement("li", { key: item.id, "data-action-id": item.id }, item.title),
      ),
    ),
  );
}

const median = (values: number[]) =>
  [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
const rowCount = (root: HTMLElement) => root.querySelectorAll("[data-action-id]").length;

async function measure(mount: () => ReturnType<typeof render>) {
  const paint: number[] = [];
  const search: number[] = [];
  for (let round = 0; round < ROUNDS + 2; round++) {
    // Only the timers: the clock that measures stays real.
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const started = performance.now();
    const view = mount();
    // The bare list mounts every row; the actions view only those near the view.
    expect(rowCount(view.container)).toBeGreaterThan(0);
    const painted = performance.now();
    fireEvent.change(view.getByPlaceholderText("Search actions"), { target: { value: SEARCH } });
    const typed = performance.now();
    act(() => {
      vi.advanceTimersByTime(300);
    });
    const narrowed = rowCount(view.container);
    const searched = performance.now();
    expect(narrowed).toBeGreaterThan(0);
    expect(view.container.textContent).not.toContain("budget 5");
    cleanup();
    vi.useRealTimers();
    if (round >= 2) {
      paint.push(painted - started);
      search.push(searched - typed);
    }
  }
  return { paint: median(paint), search: median(search) };
}

it("actions view, 500 items: first paint and search-to-paint", async () => {
  const reference = await measure(() => render(createElement(BareList)));
  const list = await measure(mountList);
  console.log(
    `[bench] actions view, ${ITEMS} items: first paint ${list.paint.toFixed(1)} ms ` +
      `(bare list ${reference.paint.toFixed(1)} ms, ×${(list.paint / reference.paint).toFixed(1)}); ` +
      `search-to-paint ${list.search.toFixed(1)} ms after the 300 ms wait ` +
      `(bare list ${reference.search.toFixed(1)} ms, ×${(list.search / reference.search).toFixed(1)})`,
  );
});
