import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render, screen } from "@testing-library/react";
import { MemoryRouter, useLocation } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { AskSession, PaletteChatSource } from "../../ask";
import type { RecordingListItem } from "../../../shared/types/recording";
import type { MainView } from "../lib/main-view";
import { MainCommandPalette } from "./MainCommandPalette";

// The first render of a file pays for its modules: on a loaded machine that outlasts 5 s.
const SLOW_RENDER = { timeout: 20_000 };

// Ask's chats, in memory: the palette reads them through the same interface as the provider's.
const chats = vi.hoisted(() => ({ source: null as unknown }));
vi.mock("../../ask", () => ({ usePaletteChatSource: () => chats.source }));

const session = (id: string, title: string, hoursAgo: number): AskSession => ({
  id,
  title,
  createdAt: new Date(Date.now() - hoursAgo * 3_600_000).toISOString(),
  updatedAt: "",
  lastMessageAt: null,
  lastMessagePreview: null,
  lastMessageRole: null,
});

function chatSource(sessions: AskSession[], more: AskSession[][] = []): PaletteChatSource {
  const source: PaletteChatSource = {
    sessions,
    sessionsLoading: false,
    sessionsHasMore: more.length > 0,
    loadingMoreSessions: false,
    activeSessionId: null,
    initializeIfNeeded: vi.fn(),
    loadMoreSessions: vi.fn(async () => {
      const next = more.shift() ?? [];
      source.sessions = [...source.sessions, ...next];
      source.sessionsHasMore = more.length > 0;
      rerender?.();
    }),
    setActiveSessionId: vi.fn(),
    handleRenameSession: vi.fn(async () => true),
    handleDeleteSession: vi.fn(async () => undefined),
  };
  return source;
}

const recordings: RecordingListItem[] = Array.from({ length: 5 }, (_, i) => ({
  id: `rec-${i + 1}`,
  title: `Meeting ${i + 1}`,
  hasSummarization: false,
  recordingAt: new Date(Date.UTC(2026, 0, 10 - i)).toISOString(),
}));

let rerender: (() => void) | undefined;
let opened: string[] = [];
let shell: FakeShell | undefined;

function Where() {
  return <output data-testid="where">{useLocation().pathname}</output>;
}

function renderPalette(view: MainView, actions = false) {
  const client = new QueryClient();
  const tree = () => (
    <QueryClientProvider client={client}>
      <MemoryRouter initialEntries={["/app"]}>
        <Where />
        <MainCommandPalette
          view={view}
          recordings={recordings}
          recordingsLoading={false}
          userId={null}
          serverSearchUsable={false}
          onOpenRecording={(id) => opened.push(id)}
          renderActionItems={
            actions
              ? (search) => <p data-testid="actions">{`actions for "${search}"`}</p>
              : undefined
          }
        />
      </MemoryRouter>
    </QueryClientProvider>
  );
  const result = render(tree());
  rerender = () => result.rerender(tree());
  return result;
}

const ctrlK = (init: KeyboardEventInit = { ctrlKey: true, key: "k" }) =>
  fireEvent.keyDown(window, init);
const input = () => screen.getByRole("dialog", { name: "Command palette" }).querySelector("input")!;
const palette = () => screen.queryByRole("dialog", { name: "Command palette" });
const key = (name: string) => fireEvent.keyDown(input(), { key: name });
const pass = (ms: number) => act(() => void vi.advanceTimersByTime(ms));

beforeEach(() => {
  vi.useFakeTimers();
  // Noon today, so a chat of an hour ago is grouped under "Today" whenever the tests run.
  const noon = new Date();
  noon.setHours(12, 0, 0, 0);
  vi.setSystemTime(noon);
  opened = [];
  chats.source = chatSource([session("c1", "Budget talk", 1), session("c2", "Hiring", 30)]);
});

afterEach(() => {
  vi.useRealTimers();
  shell?.uninstall();
  shell = undefined;
});

describe("opening and closing", SLOW_RENDER, () => {
  it.each<[MainView, boolean, string]>([
    ["home", false, "Search conversations and highlights"],
    ["ask", false, "Search chats"],
    ["tasks", true, "Search actions"],
    ["tasks", false, "Type an action or search"],
    ["settings", true, "Type an action or search"],
  ])(
    "Ctrl+K on %s (actions list: %s) opens %s; again closes after the fade",
    (view, actions, placeholder) => {
      renderPalette(view, actions);
      ctrlK();
      expect(input()).toHaveAttribute("placeholder", placeholder);
      ctrlK({ metaKey: true, key: "K" });
      expect(palette()).not.toBeNull();
      pass(150);
      expect(palette()).toBeNull();
    },
  );

  it("Escape goes back to the root, then closes; Backspace in an empty input goes back", () => {
    renderPalette("home");
    ctrlK();
    fireEvent.keyDown(window, { key: "Escape" });
    expect(input()).toHaveAttribute("placeholder", "Type an action or search");
    fireEvent.click(screen.getByRole("button", { name: /Search chats/ }));
    expect(input()).toHaveAttribute("placeholder", "Search chats");
    key("Backspace");
    expect(input()).toHaveAttribute("placeholder", "Type an action or search");
    fireEvent.keyDown(window, { key: "Escape" });
    pass(150);
    expect(palette()).toBeNull();
  });

  it("opening again within 150 ms keeps what was typed; after a full close it is gone", () => {
    renderPalette("home");
    ctrlK();
    fireEvent.change(input(), { target: { value: "Meeting 3" } });
    ctrlK();
    pass(100);
    ctrlK();
    pass(200);
    expect(input()).toHaveValue("Meeting 3");
    ctrlK();
    pass(150);
    ctrlK();
    expect(input()).toHaveValue("");
  });

  it("a press on the backdrop closes", () => {
    renderPalette("home");
    ctrlK();
    fireEvent.mouseDown(screen.getByTestId("palette-backdrop"));
    pass(150);
    expect(palette()).toBeNull();
  });
});

describe("the recordings view", SLOW_RENDER, () => {
  it("arrows wrap, Enter opens the highlighted recording and closes", () => {
    renderPalette("home");
    ctrlK();
    pass(16);
    const highlighted = () =>
      screen.getAllByRole("option").findIndex((o) => o.getAttribute("aria-selected") === "true");
    expect(highlighted()).toBe(0);
    key("ArrowUp");
    expect(highlighted()).toBe(4);
    key("ArrowDown");
    expect(highlighted()).toBe(0);
    fireEvent.change(input(), { target: { value: "meeting 2" } });
    expect(screen.getAllByRole("option")).toHaveLength(1);
    key("Enter");
    expect(opened).toEqual(["rec-2"]);
    pass(150);
    expect(palette()).toBeNull();
  });
});

describe("the chats view", SLOW_RENDER, () => {
  it("finds a chat and opens it: made active, its address shown, the palette closed", () => {
    renderPalette("ask");
    ctrlK();
    const source = chats.source as PaletteChatSource;
    expect(source.initializeIfNeeded).toHaveBeenCalled();
    expect(screen.getByText("Today")).toBeInTheDocument();
    fireEvent.change(input(), { target: { value: "hiring" } });
    expect(screen.getAllByRole("option")).toHaveLength(1);
    key("Enter");
    expect(source.setActiveSessionId).toHaveBeenCalledWith("c2");
    expect(screen.getByTestId("where")).toHaveTextContent("/app/ask/c/c2");
    pass(150);
    expect(palette()).toBeNull();
  });

  it("a search loads older chats every 250 ms until none are left", () => {
    chats.source = chatSource(
      [session("c1", "Budget", 1)],
      [[session("c3", "Old one", 400)], [session("c4", "Older", 900)]],
    );
    renderPalette("ask");
    ctrlK();
    const source = chats.source as PaletteChatSource;
    pass(1000);
    expect(source.loadMoreSessions).not.toHaveBeenCalled();
    fireEvent.change(input(), { target: { value: "older" } });
    pass(249);
    expect(source.loadMoreSessions).toHaveBeenCalledTimes(0);
    pass(1);
    expect(source.loadMoreSessions).toHaveBeenCalledTimes(1);
    pass(250);
    expect(source.loadMoreSessions).toHaveBeenCalledTimes(2);
    pass(1000);
    expect(source.loadMoreSessions).toHaveBeenCalledTimes(2);
    expect(screen.getByText("Older", { selector: "span" })).toBeInTheDocument();
  });

  it('"New tab" only in a browser: the desktop shell opens no second app window', () => {
    renderPalette("ask");
    ctrlK();
    expect(screen.getAllByRole("button", { name: "New tab" })).toHaveLength(2);
    ctrlK();
    pass(150);

    shell = installFakeShell();
    renderPalette("ask");
    ctrlK();
    expect(screen.queryByRole("button", { name: "New tab" })).toBeNull();
    expect(screen.getAllByRole("button", { name: "Rename" })).not.toHaveLength(0);
  });

  it("rename saves through Ask on Enter; delete asks at once", async () => {
    renderPalette("ask");
    ctrlK();
    const source = chats.source as PaletteChatSource;
    fireEvent.click(screen.getAllByRole("button", { name: "Rename" })[0]!);
    const title = screen.getByRole("textbox", { name: "Chat title" });
    fireEvent.change(title, { target: { value: "Budget 2027" } });
    fireEvent.keyDown(title, { key: "Enter" });
    await act(async () => undefined);
    expect(source.handleRenameSession).toHaveBeenCalledWith("c1", "Budget 2027");
    expect(screen.queryByRole("textbox", { name: "Chat title" })).toBeNull();
    fireEvent.click(screen.getAllByRole("button", { name: "Delete" })[1]!);
    expect(source.handleDeleteSession).toHaveBeenCalledWith("c2");
  });
});

describe("the actions view", SLOW_RENDER, () => {
  it("hands the typed text to the action items list", () => {
    renderPalette("tasks", true);
    ctrlK();
    fireEvent.change(input(), { target: { value: "call" } });
    expect(screen.getByTestId("actions")).toHaveTextContent('actions for "call"');
  });
});
