import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { AuthContext, type AuthContextValue } from "../../../auth";
import { actionItemsQueryKeys } from "../../api/action-item-types";
import { integrationStatusesQueryKey } from "../../api/integration-export";
import { ActionItemsList } from "./ActionItemsList";

const opened = vi.hoisted(() => [] as string[]);
vi.mock("../../../../shared/lib/open-external-url", () => ({
  openExternalUrl: async (url: string) => void opened.push(url),
}));
const toasts = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock("../../../../shared/lib/toasts", () => ({
  toastSuccess: toasts.success,
  toastError: toasts.error,
}));

const now = new Date().toISOString();
const items = [
  {
    id: "e1",
    title: "Mail the Q3 plan",
    actionType: "email",
    createdAt: now,
    metadata: { payload: { email: { to: "ana@x.io", subject: "Q3 plan", body: "Hi Ana" } } },
  },
  { id: "e2", title: "Mail nobody", actionType: "email", createdAt: now },
  {
    id: "r1",
    title: "Book the room",
    actionType: "create_reminder",
    createdAt: now,
    recordingId: "rec-1",
  },
];

function renderList(subtasks: object[] = items) {
  const client = new QueryClient({
    defaultOptions: { queries: { staleTime: Infinity, retry: false } },
  });
  client.setQueryData(actionItemsQueryKeys.list({ limit: 500 }), {
    data: [{ id: "g", subtasks }],
  });
  client.setQueryData(integrationStatusesQueryKey, {
    todoist: false,
    ticktick: false,
    clickup: false,
    linear: false,
  });
  return render(
    <QueryClientProvider client={client}>
      <AuthContext.Provider value={{ user: null, loading: false } as unknown as AuthContextValue}>
        <MemoryRouter>
          <ActionItemsList meetingTitles={new Map([["rec-1", "Weekly sync"]])} />
        </MemoryRouter>
      </AuthContext.Provider>
    </QueryClientProvider>,
  );
}

const row = (id: string) => document.querySelector<HTMLElement>(`[data-action-id="${id}"]`)!;

describe("ActionItemsList", () => {
  beforeEach(() => {
    opened.length = 0;
    toasts.error.mockReset();
  });

  it("reviews an e-mail in the mail program, and says so when it has no e-mail", () => {
    renderList();
    fireEvent.click(within(row("e1")).getByRole("button", { name: "Review" }));
    expect(opened).toEqual(["mailto:ana%40x.io?subject=Q3%20plan&body=Hi%20Ana"]);
    fireEvent.click(within(row("e2")).getByRole("button", { name: "Review" }));
    expect(toasts.error).toHaveBeenCalledWith("Email data missing");
    expect(opened).toHaveLength(1);
  });

  it("narrows by search 300 ms after typing and offers settings without integrations", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    try {
      renderList();
      fireEvent.change(screen.getByPlaceholderText("Search actions"), { target: { value: "zzz" } });
      expect(row("r1")).not.toBeNull();
      act(() => {
        vi.advanceTimersByTime(300);
      });
      expect(screen.getByText("No actions match your search.")).toBeInTheDocument();
      fireEvent.change(screen.getByPlaceholderText("Search actions"), {
        target: { value: "ROOM" },
      });
      act(() => {
        vi.advanceTimersByTime(300);
      });
      fireEvent.click(within(row("r1")).getByRole("button", { name: "Review" }));
      act(() => {
        vi.advanceTimersByTime(30);
      });
      const card = screen.getByRole("dialog", { name: "Review" });
      expect(within(card).getByText("Weekly sync")).toBeInTheDocument();
      expect(
        within(card).getByRole("button", { name: "Connect integrations in Settings" }),
      ).toBeInTheDocument();
    } finally {
      vi.useRealTimers();
    }
  });

  it("puts only the rows near the view in the page, yet counts, scrolls to and serves all 500", () => {
    const many = Array.from({ length: 500 }, (_, i) => ({
      id: `m${i}`,
      title: `Follow up ${i}`,
      actionType: "create_reminder",
      createdAt: new Date(Date.UTC(2026, 0, 1) - i * 3_600_000).toISOString(),
    }));
    renderList(many);
    const mounted = () => document.querySelectorAll("[data-action-id]");
    expect(mounted().length).toBeGreaterThan(5);
    expect(mounted().length).toBeLessThan(60);
    const first = row("m0").closest("li")!;
    expect(first).toHaveAttribute("aria-setsize", "500");
    expect(first).toHaveAttribute("aria-posinset", "1");

    // The keyboard's row stays while the list scrolls far past it.
    const review = within(row("m0")).getByRole("button", { name: "Review" });
    review.focus();
    const scroller = screen.getByRole("list", { name: "Actions" }).parentElement!;
    act(() => {
      scroller.scrollTop = 1_000_000;
      fireEvent.scroll(scroller);
    });
    expect(row("m499").closest("li")).toHaveAttribute("aria-posinset", "500");
    expect(row("m250")).toBeNull();
    expect(document.activeElement).toBe(review);

    // The context-menu key on the focused row opens its menu.
    fireEvent.contextMenu(review);
    fireEvent.click(screen.getByRole("menuitem", { name: "Review" }));
    const card = screen.getByRole("dialog", { name: "Review" });
    expect(within(card).getAllByText("Follow up 0").length).toBeGreaterThan(0);
  }, 20_000);
});
