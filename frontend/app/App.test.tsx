import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AuthProvider } from "../features/auth";
import {
  SearchProvider,
  SidebarProvider,
  TitleBarControlsProvider,
  TitleBarGate,
} from "../features/chrome";
import { UpdateDialog as UnwrappedUpdateDialog } from "../features/updates";
import { withQueryCache } from "../testing/query-client";
import { toastWarning } from "../shared/lib/toasts";
import { RecordingStatusProvider, type SetRecordingStatus } from "../shared/recording-status";
import { createFakeIdentity, identityUser } from "../testing/fake-identity";
import { installFakePermissionCommands } from "../testing/fake-permission-commands";
import { RecordingSwitch } from "../testing/recording-switch";
import { App } from "./App";

// Outside the app here, the dialog needs a server-state cache of its own.
const UpdateDialog = withQueryCache(UnwrappedUpdateDialog);

vi.mock("../shared/api/requester", () => ({
  networkRequester: { clearTokenCache: vi.fn(), get: vi.fn(() => new Promise(() => undefined)) },
}));
vi.mock("../features/auth/api/clear-local-user-data", () => ({
  clearLocalUserData: vi.fn(async () => undefined),
}));
vi.mock("../shared/lib/toasts", async (importOriginal) => ({
  ...(await importOriginal<Record<string, unknown>>()),
  toastWarning: vi.fn(),
}));

async function openAt(path: string, signedIn = false) {
  window.history.replaceState(null, "", path);
  render(<App identity={createFakeIdentity(signedIn ? identityUser("ann") : null)} />);
  await act(async () => undefined);
}

beforeEach(() => localStorage.clear());
afterEach(() => window.history.replaceState(null, "", "/"));

describe("routes in browser mode", () => {
  it.each([
    ["/", "/login"],
    ["/app/tasks", "/login"],
    ["/onboarding", "/login"],
    ["/s/abc123", "/app/share/abc123"],
    ["/s/a%2Fb%3Fc", "/app/share/a%2Fb%3Fc"],
  ])("signed out, %s lands on %s", async (path, landing) => {
    await openAt(path);
    expect(window.location.pathname).toBe(landing);
  });

  it("the login page has no title bar; a signed-in user goes on to /app, which has one", async () => {
    await openAt("/login");
    expect(screen.getByText("Say hello to Murvel")).toBeInTheDocument();
    expect(screen.queryByRole("banner")).toBeNull();

    cleanup();
    render(<App identity={createFakeIdentity(identityUser("bob"))} />);
    await act(async () => undefined);
    expect(window.location.pathname).toBe("/app");
    expect(
      within(screen.getByRole("banner")).getByRole("button", { name: "Sign out bob@example.com" }),
    ).toBeInTheDocument();
  });

  it("the short link without a code leads to the app", async () => {
    await openAt("/s/", true);
    expect(window.location.pathname).toBe("/app");
  });

  it("a signed-in user may open a main page without onboarding outside the desktop shell", async () => {
    await openAt("/app/settings/team", true);
    expect(window.location.pathname).toBe("/app/settings/team");
    // The main page's code is fetched on its route: the first import transforms it.
    expect(
      await screen.findByRole("region", { name: "Account" }, { timeout: 50_000 }),
    ).toBeInTheDocument();
  }, 60_000);
});

describe("routes in the desktop shell", () => {
  let uninstall: (() => void) | undefined;
  afterEach(() => {
    uninstall?.();
    window.location.hash = "";
  });

  it.each([
    ["#/app", false, "#/onboarding"],
    ["#/app", true, "#/app"],
    ["#/onboarding", false, "#/onboarding"],
    ["#/login", false, "#/onboarding"],
    ["#/login", true, "#/app"],
  ])("signed in at %s, onboarding finished: %s, lands on %s", async (hash, finished, landing) => {
    const fake = installFakePermissionCommands();
    fake.states.microphone = "granted";
    uninstall = () => fake.shell.uninstall();
    if (finished) localStorage.setItem("hasCompletedOnboarding", "true");
    window.location.hash = hash;
    await openAt(`/index.html${hash}`, true);
    expect(window.location.hash).toBe(landing);
  });
});

describe("the recording status", () => {
  afterEach(() => vi.useRealTimers());

  it("is read alike by the update dialog, the sign-out warning and the title bar", async () => {
    vi.useFakeTimers();
    const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
    let setRecording: SetRecordingStatus = () => undefined;
    const updater = {
      checkForAppUpdate: vi.fn(async () => ({ version: "0.4.0", notes: "" })),
      downloadAndInstallUpdate: vi.fn(async () => undefined),
      relaunchApp: vi.fn(async () => undefined),
      installedVersion: vi.fn(async () => "0.3.33"),
    };
    render(
      <MemoryRouter initialEntries={["/app"]}>
        <RecordingStatusProvider>
          <RecordingSwitch onReady={(set) => (setRecording = set)} />
          <AuthProvider identity={createFakeIdentity(identityUser("ann"))}>
            <SearchProvider>
              <TitleBarControlsProvider>
                <SidebarProvider>
                  <TitleBarGate />
                  <UpdateDialog updater={updater} />
                </SidebarProvider>
              </TitleBarControlsProvider>
            </SearchProvider>
          </AuthProvider>
        </RecordingStatusProvider>
      </MemoryRouter>,
    );
    await advance(3_000);
    fireEvent.click(screen.getByRole("button", { name: "Update Now" }));
    const titleBar = screen.getByRole("banner");
    expect(within(titleBar).queryByText("Recording")).toBeNull();

    act(() => setRecording({ isRecording: true }));
    await advance(30_000);
    expect(updater.relaunchApp).not.toHaveBeenCalled();
    expect(screen.getByText("Waiting for the recording to finish...")).toBeInTheDocument();
    expect(within(titleBar).getByText("Recording")).toBeInTheDocument();
    fireEvent.click(within(titleBar).getByRole("button", { name: "Sign out ann@example.com" }));
    await advance(0);
    expect(toastWarning).toHaveBeenCalledWith(
      "1 recording has not been uploaded yet",
      expect.anything(),
    );

    act(() => setRecording({ isRecording: false }));
    await advance(5_000);
    expect(updater.relaunchApp).toHaveBeenCalledTimes(1);
    expect(within(titleBar).queryByText("Recording")).toBeNull();
  });
});
