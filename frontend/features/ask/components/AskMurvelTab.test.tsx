import { act, fireEvent, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { afterEach, describe, expect, it, vi } from "vitest";
import { AskMurvelContext, type AskMurvelContextValue } from "../context/ask-murvel-context";
import { AskMurvelTab } from "./AskMurvelTab";

vi.mock("../../auth", () => ({
  useAccountProfile: () => ({ userProfile: null, loading: false }),
  useAuth: () => ({ user: null }),
}));

const noop = () => undefined;
const later = () => Promise.resolve();
function context(fields: Partial<AskMurvelContextValue> = {}): AskMurvelContextValue {
  return {
    sessions: [],
    sessionsLoading: false,
    sessionsError: null,
    creatingSession: false,
    deletingSessionId: null,
    sessionsHasMore: false,
    loadingMoreSessions: false,
    activeSessionId: null,
    messages: [],
    messagesLoading: false,
    messagesError: null,
    isStreaming: false,
    chatError: null,
    tokenLimitError: null,
    inputValue: "",
    dateFilter: "all_time",
    suggestions: [],
    suggestionsLoading: false,
    suggestionsError: null,
    initializeIfNeeded: noop,
    retryLoadSessions: later,
    loadMoreSessions: later,
    refreshSessions: later,
    setActiveSessionId: noop,
    setInputValue: noop,
    setDateFilter: noop,
    handleStartNewSession: later,
    handleSendMessage: later,
    abortStreaming: noop,
    handleRenameSession: () => Promise.resolve(true),
    handleDeleteSession: later,
    handleMessageFeedback: later,
    resetAllState: noop,
    ...fields,
  };
}

function setWidth(width: number) {
  Object.defineProperty(window, "innerWidth", { value: width, configurable: true });
}

afterEach(() => {
  localStorage.clear();
  setWidth(1024);
});

describe("AskMurvelTab", () => {
  it("reports the side panel's width as it changes, and 0 when it closes", () => {
    const widths: number[] = [];
    const listen = (event: Event) => widths.push((event as CustomEvent<number>).detail);
    window.addEventListener("askMurvelSidebarWidth", listen);
    setWidth(1300);
    const view = render(
      <MemoryRouter initialEntries={["/app/ask"]}>
        <AskMurvelContext.Provider value={context()}>
          <AskMurvelTab />
        </AskMurvelContext.Provider>
      </MemoryRouter>,
    );
    expect(widths.slice(-1)).toEqual([224]);
    fireEvent.click(screen.getByRole("button", { name: "Collapse chat history" }));
    expect(widths.slice(-2)).toEqual([0, 56]);
    expect(localStorage.getItem("murvel-ask-murvel-sidebar-collapsed")).toBe("true");
    act(() => {
      setWidth(600);
      window.dispatchEvent(new Event("resize"));
    });
    expect(widths.at(-1)).toBe(56);
    view.unmount();
    expect(widths.at(-1)).toBe(0);
    window.removeEventListener("askMurvelSidebarWidth", listen);
  });

  it("opens the chat a path names and none for the bare route", () => {
    const setActiveSessionId = vi.fn();
    for (const path of ["/app/ask/c/ask-120", "/app/ask", "/app/ask/c/x/y"]) {
      render(
        <MemoryRouter initialEntries={[path]}>
          <AskMurvelContext.Provider value={context({ setActiveSessionId })}>
            <AskMurvelTab />
          </AskMurvelContext.Provider>
        </MemoryRouter>,
      ).unmount();
    }
    expect(setActiveSessionId.mock.calls).toEqual([["ask-120"], [null]]);
  });
});
