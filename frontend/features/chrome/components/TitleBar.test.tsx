import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { useEffect, type ReactNode } from "react";
import { BrowserRouter, useNavigate, type NavigateFunction } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AuthContext, type AuthContextValue } from "../../auth";
import { useTitleBarControls } from "../hooks/useTitleBarControls";
import type { RecordingsFilter } from "../lib/recordings-filter";
import { SearchProvider } from "./SearchProvider";
import { SidebarProvider } from "./SidebarProvider";
import { TitleBar, type TitleBarProps, type TitleBarRecording } from "./TitleBar";
import { TitleBarControlsProvider } from "./TitleBarControlsProvider";

const signedIn = {
  user: { uid: "uid-ann", email: "ann@example.com" },
} as unknown as AuthContextValue;

let navigate: NavigateFunction = () => undefined;
function NavigateProbe() {
  const go = useNavigate();
  useEffect(() => void (navigate = go), [go]);
  return null;
}

function renderBar(props: TitleBarProps = {}, page: ReactNode = null, auth = signedIn) {
  return render(
    <BrowserRouter>
      <AuthContext.Provider value={auth}>
        <SearchProvider>
          <SidebarProvider>
            <TitleBarControlsProvider>
              <NavigateProbe />
              <TitleBar {...props} />
              {page}
            </TitleBarControlsProvider>
          </SidebarProvider>
        </SearchProvider>
      </AuthContext.Provider>
    </BrowserRouter>,
  );
}

const bar = () => screen.getByRole("banner");
const sync = (filter: RecordingsFilter) =>
  act(
    () => void window.dispatchEvent(new CustomEvent("recordings-filter-sync", { detail: filter })),
  );
const popover: TitleBarProps["renderFilterPopover"] = ({ onChange }) => (
  <button type="button" onClick={() => onChange({ selectedTagIds: ["t9"], selectedDate: null })}>
    Pick label t9
  </button>
);

let shell: FakeShell | undefined;

beforeEach(() => {
  localStorage.clear();
  window.history.replaceState(null, "", "/app");
});

afterEach(() => {
  shell?.uninstall();
  shell = undefined;
});

describe("the filter button", () => {
  it.each<[string, string | null, RecordingsFilter]>([
    ["two labels and a date", "3", { selectedTagIds: ["a", "b"], selectedDate: "2026-03-01" }],
    ["one label", "1", { selectedTagIds: ["a"], selectedDate: null }],
    ["a date only", "1", { selectedTagIds: [], selectedDate: "2026-03-01" }],
    ["nothing", null, { selectedTagIds: [], selectedDate: null }],
  ])("%s: badge %s", (_case, badge, filter) => {
    renderBar({ renderFilterPopover: popover });
    sync(filter);
    const button = screen.getByRole("button", { name: /^Filter/ });
    expect(within(button).queryByTestId("filter-badge")?.textContent ?? null).toBe(badge);
    expect(button).toHaveAttribute("data-tone", badge ? "dark" : "plain");
  });

  it("asks the library for its filter at mount and sends each change back", () => {
    const requests = vi.fn();
    const changes: unknown[] = [];
    const onChange = (event: Event) => changes.push((event as CustomEvent).detail);
    window.addEventListener("recordings-filter-request", requests);
    window.addEventListener("recordings-filter-change", onChange);
    try {
      renderBar({ renderFilterPopover: popover });
      expect(requests).toHaveBeenCalledTimes(1);
      sync({ selectedTagIds: ["a", "b"], selectedDate: null });
      fireEvent.click(screen.getByRole("button", { name: /^Filter/ }));
      fireEvent.click(screen.getByRole("button", { name: "Pick label t9" }));
      expect(changes).toEqual([{ selectedTagIds: ["t9"], selectedDate: null }]);
      expect(
        within(screen.getByRole("button", { name: /^Filter/ })).getByTestId("filter-badge"),
      ).toHaveTextContent("1");
    } finally {
      window.removeEventListener("recordings-filter-request", requests);
      window.removeEventListener("recordings-filter-change", onChange);
    }
  });
});

describe("what the bar holds where", () => {
  function PageControls() {
    useTitleBarControls(<button type="button">Export</button>);
    return null;
  }

  it.each<[string, string, ReactNode, boolean, boolean, boolean]>([
    ["the library", "/app", null, true, true, false],
    ["the library with a page's controls", "/app", <PageControls key="p" />, true, false, true],
    ["the tasks page", "/app/tasks", null, false, false, false],
    [
      "a recording with its controls",
      "/app/recordings/r1",
      <PageControls key="p" />,
      false,
      false,
      true,
    ],
  ])("%s", (_case, path, page, search, library, pageControls) => {
    window.history.replaceState(null, "", path);
    renderBar({}, page);
    expect(!!screen.queryByPlaceholderText("Search Summaries")).toBe(search);
    expect(!!screen.queryByRole("button", { name: "Sync" })).toBe(library);
    expect(!!screen.queryByRole("button", { name: "Menu" })).toBe(library);
    expect(!!screen.queryByRole("button", { name: "Export" })).toBe(pageControls);
  });

  it("a page's controls leave with the page", () => {
    const view = renderBar({}, <PageControls />);
    expect(screen.getByRole("button", { name: "Export" })).toBeInTheDocument();
    view.rerender(
      <BrowserRouter>
        <AuthContext.Provider value={signedIn}>
          <SearchProvider>
            <SidebarProvider>
              <TitleBarControlsProvider>
                <TitleBar />
              </TitleBarControlsProvider>
            </SidebarProvider>
          </SearchProvider>
        </AuthContext.Provider>
      </BrowserRouter>,
    );
    expect(screen.queryByRole("button", { name: "Export" })).toBeNull();
  });

  it("the search box edits the shared search text", () => {
    renderBar();
    fireEvent.change(screen.getByPlaceholderText("Search Summaries"), {
      target: { value: "budget" },
    });
    expect(screen.getByPlaceholderText("Search Summaries")).toHaveValue("budget");
  });

  it.each<[string | undefined, string, string]>([
    ["connected", "/murvel-connected.png", "Murvel Connected"],
    ["disconnected", "/murvel-disconnected.png", "Murvel Disconnected"],
    [undefined, "/murvel-disconnected.png", "Murvel Disconnected"],
  ])("recorder %s", (connection, image, text) => {
    renderBar({ recorderConnection: connection });
    expect(bar().querySelector("img")).toHaveAttribute("src", image);
    expect(bar()).toHaveTextContent(text);
  });
});

describe("the sidebar buttons", () => {
  it("toggle the sidebar and keep the choice; collapsed, the zone takes no room on Linux", () => {
    renderBar();
    const zone = () => bar().firstElementChild as HTMLElement;
    expect(zone().style.width).toBe("216px");
    fireEvent.click(screen.getByRole("button", { name: "Hide sidebar" }));
    expect(localStorage.getItem("murvel-sidebar-collapsed")).toBe("true");
    expect(zone().style.width).toBe("0px");
    fireEvent.click(screen.getByRole("button", { name: "Show sidebar" }));
    expect(localStorage.getItem("murvel-sidebar-collapsed")).toBe("false");
    expect(screen.queryByRole("button", { name: "Show sidebar" })).toBeNull();
  });
});

describe("back and forward", () => {
  const enabled = (name: string) => !screen.getByRole("button", { name }).hasAttribute("disabled");

  it("follow the browser history, and a new page drops the way forward", async () => {
    renderBar();
    expect([enabled("Go back"), enabled("Go forward")]).toEqual([false, false]);
    act(() => void navigate("/app/tasks"));
    act(() => void navigate("/app/settings"));
    expect([enabled("Go back"), enabled("Go forward")]).toEqual([true, false]);

    fireEvent.click(screen.getByRole("button", { name: "Go back" }));
    // The router hears the history move on popstate, after the address has changed.
    await waitFor(() => {
      expect(window.location.pathname).toBe("/app/tasks");
      expect([enabled("Go back"), enabled("Go forward")]).toEqual([true, true]);
    });

    act(() => void navigate("/app/ask"));
    expect([enabled("Go back"), enabled("Go forward")]).toEqual([true, false]);
  });
});

describe("recording controls", () => {
  const recordingIn = (status: TitleBarRecording["status"]): TitleBarRecording => ({
    status,
    pause: vi.fn(),
    resume: vi.fn(),
    stopAndUpload: vi.fn(),
    microphonePicker: <button type="button">Microphone</button>,
  });

  it.each<[TitleBarRecording["status"], string[], string[]]>([
    ["idle", ["Microphone"], ["Pause", "Resume", "Stop"]],
    ["recording", ["Pause", "Stop"], ["Microphone", "Resume"]],
    ["paused", ["Resume", "Stop"], ["Microphone", "Pause"]],
  ])("%s: shows %j", (status, shown, hidden) => {
    shell = installFakeShell();
    renderBar({ recording: recordingIn(status) });
    shown.forEach((name) => expect(screen.getByRole("button", { name })).toBeInTheDocument());
    hidden.forEach((name) => expect(screen.queryByRole("button", { name })).toBeNull());
  });

  it("Stop uploads for the signed-in user, and waits for one", () => {
    shell = installFakeShell();
    const recording = recordingIn("recording");
    const view = renderBar({ recording });
    fireEvent.click(screen.getByRole("button", { name: "Stop" }));
    expect(recording.stopAndUpload).toHaveBeenCalledWith("uid-ann");
    view.unmount();
    renderBar({ recording }, null, { user: null } as unknown as AuthContextValue);
    expect(screen.getByRole("button", { name: "Stop" })).toBeDisabled();
  });

  it("none in browser mode", () => {
    renderBar({ recording: recordingIn("recording") });
    expect(screen.queryByRole("button", { name: "Stop" })).toBeNull();
  });
});

describe("window operations (desktop)", () => {
  function shellWith(maximized: boolean) {
    shell = installFakeShell({
      handle: (cmd) => (cmd === "plugin:window|is_maximized" ? maximized : null),
    });
    return shell;
  }
  const windowCalls = () =>
    shell?.calls
      .map((c) => c.cmd)
      .filter((cmd) => /\|(start_dragging|maximize|unmaximize)$/.test(cmd));

  it.each<[string, boolean, number, string[]]>([
    ["a press on the bar drags the window", false, 1, ["plugin:window|start_dragging"]],
    ["a double click maximises", false, 2, ["plugin:window|maximize"]],
    ["a double click on a maximised window restores it", true, 2, ["plugin:window|unmaximize"]],
  ])("%s", async (_case, maximized, detail, calls) => {
    shellWith(maximized);
    renderBar();
    await act(async () => undefined);
    fireEvent.mouseDown(bar(), { button: 0, detail });
    expect(windowCalls()).toEqual(calls);
  });

  it("buttons and the search box never move the window; the state is read again after a resize", async () => {
    const fake = shellWith(false);
    renderBar();
    await act(async () => undefined);
    fireEvent.mouseDown(screen.getByRole("button", { name: "Go back" }), { button: 0, detail: 1 });
    fireEvent.mouseDown(screen.getByPlaceholderText("Search Summaries"), { button: 0, detail: 1 });
    expect(windowCalls()).toEqual([]);
    const reads = () => fake.calls.filter((c) => c.cmd === "plugin:window|is_maximized").length;
    const before = reads();
    await act(async () => fake.deliver("shell://resize", { width: 800, height: 600 }));
    expect(reads()).toBe(before + 1);
  });
});
