import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from "vitest";
import type { AppUpdater, FoundUpdate } from "../api/app-updater";
import type { DownloadProgress } from "../lib/download-progress";
import { setUpdateDismissed } from "../lib/update-preferences";
import { RecordingStatusProvider, type SetRecordingStatus } from "../../../shared/recording-status";
import { RecordingSwitch } from "../../../testing/recording-switch";
import { UpdateDialog as UnwrappedUpdateDialog } from "./UpdateDialog";
import { withQueryCache } from "../../../testing/query-client";

// The dialog reads the installed version through the server-state cache.
const UpdateDialog = withQueryCache(UnwrappedUpdateDialog);

type CheckOutcome = "found" | "none" | "fails";

const RELEASE: FoundUpdate = { version: "0.4.0", notes: "Faster uploads" };

let shell: FakeShell;
let outcome: CheckOutcome;
let install: (progress: (p: DownloadProgress) => void) => Promise<void>;

function fakeUpdater(): { [K in keyof AppUpdater]: Mock<AppUpdater[K]> } {
  return {
    checkForAppUpdate: vi.fn(async () => {
      if (outcome === "fails") throw new Error("Update check failed: offline");
      return outcome === "found" ? RELEASE : null;
    }),
    downloadAndInstallUpdate: vi.fn((progress: (p: DownloadProgress) => void) => install(progress)),
    relaunchApp: vi.fn(async () => undefined),
    installedVersion: vi.fn(async () => "0.3.33"),
  };
}

const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const card = () => screen.queryByRole("status");
const menuCheck = () => act(async () => shell.deliver("check-for-updates"));

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
  setUpdateDismissed(false);
  outcome = "none";
  install = async () => undefined;
  shell = installFakeShell();
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

afterEach(() => {
  shell.uninstall();
  vi.useRealTimers();
});

let setRecording: SetRecordingStatus = () => undefined;

async function mountDialog() {
  const updater = fakeUpdater();
  const view = render(
    <RecordingStatusProvider>
      <RecordingSwitch onReady={(set) => (setRecording = set)} />
      <UpdateDialog updater={updater} />
    </RecordingStatusProvider>,
  );
  await advance(0);
  return { updater, ...view };
}

/** A dialog offering the release after the automatic check. */
async function mountOffered() {
  outcome = "found";
  const view = await mountDialog();
  await advance(3_000);
  return view;
}

async function startInstall() {
  const view = await mountOffered();
  fireEvent.click(screen.getByRole("button", { name: "Update Now" }));
  await advance(0);
  return view;
}

describe("checks", () => {
  it.each<[string, "automatic" | "menu", CheckOutcome, string | null, string | null]>([
    ["automatic, nothing new: never shown", "automatic", "none", null, null],
    ["automatic, failing: never shown", "automatic", "fails", null, null],
    ["automatic, an update: offered", "automatic", "found", "Update Murvel", "Update Murvel"],
    ["menu, nothing new: up to date, then gone", "menu", "none", "You're up to date!", null],
    [
      "menu, failing: the failure's message",
      "menu",
      "fails",
      "Update check failed: offline",
      "Update check failed: offline",
    ],
    ["menu, an update: offered", "menu", "found", "Update Murvel", "Update Murvel"],
  ])("%s", async (_case, trigger, result, shownAtOnce, shownLater) => {
    outcome = result;
    const { updater } = await mountDialog();
    if (trigger === "automatic") await advance(3_000);
    else await menuCheck();
    expect(updater.checkForAppUpdate).toHaveBeenCalledTimes(1);
    expect(card()?.textContent ?? null).toEqual(
      shownAtOnce && expect.stringContaining(shownAtOnce),
    );
    await advance(3_000);
    await advance(250);
    expect(card()?.textContent ?? null).toEqual(shownLater && expect.stringContaining(shownLater));
  });

  it("a running check shows only when the user asked for it", async () => {
    let answer: (found: FoundUpdate | null) => void = () => undefined;
    const { updater } = await mountDialog();
    updater.checkForAppUpdate.mockImplementation(() => new Promise((done) => (answer = done)));
    await advance(3_000);
    expect(card()).toBeNull();
    await menuCheck();
    expect(card()).toHaveTextContent("Checking for updates...");
    await act(async () => answer(RELEASE));
    expect(card()).toHaveTextContent("Version 0.4.0");
  });

  it('"murvel-auto-check-updates" = "false": no automatic check, the menu still checks', async () => {
    localStorage.setItem("murvel-auto-check-updates", "false");
    outcome = "found";
    const { updater } = await mountDialog();
    await advance(10_000);
    expect(updater.checkForAppUpdate).not.toHaveBeenCalled();
    await menuCheck();
    expect(card()).toHaveTextContent("Update Murvel");
  });

  it("the menu listener goes with the dialog", async () => {
    const { unmount } = await mountDialog();
    expect(shell.handlerCount("check-for-updates")).toBe(1);
    unmount();
    expect(shell.handlerCount("check-for-updates")).toBe(0);
  });
});

describe("dismissal", () => {
  it("hides the card and silences automatic checks on other pages until the user checks", async () => {
    const first = await mountOffered();
    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    await advance(250);
    expect(card()).toBeNull();
    first.unmount();

    const next = await mountDialog();
    await advance(3_000);
    expect(next.updater.checkForAppUpdate).not.toHaveBeenCalled();
    expect(card()).toBeNull();

    await menuCheck();
    expect(card()).toHaveTextContent("Update Murvel");
  });
});

describe("download, install and restart", () => {
  it("shows progress, then counts down 5 seconds and restarts", async () => {
    let report: (p: DownloadProgress) => void = () => undefined;
    let finish: () => void = () => undefined;
    install = (progress) => {
      report = progress;
      return new Promise((done) => (finish = done));
    };
    const { updater } = await startInstall();
    expect(card()).toHaveTextContent("Downloading Update");
    expect(card()).toHaveTextContent("0% Completion");
    act(() => report({ percent: 58, downloaded: 580, total: 1000 }));
    expect(card()).toHaveTextContent("58% Completion");
    expect(screen.getByRole("progressbar")).toHaveAttribute("aria-valuenow", "58");

    await act(async () => finish());
    expect(card()).toHaveTextContent("Update Ready");
    expect(card()).toHaveTextContent("Restarting to apply the update...");
    await advance(4_950);
    expect(updater.relaunchApp).not.toHaveBeenCalled();
    await advance(50);
    expect(updater.relaunchApp).toHaveBeenCalledTimes(1);
  });

  it("waits with the restart while a recording runs", async () => {
    const { updater } = await startInstall();
    await advance(1_000);
    expect(screen.getByRole("progressbar")).toHaveAttribute("aria-valuenow", "80");
    act(() => setRecording({ isRecording: true }));
    await advance(60_000);
    expect(updater.relaunchApp).not.toHaveBeenCalled();
    expect(card()).toHaveTextContent("Waiting for the recording to finish...");

    act(() => setRecording({ isRecording: false }));
    await advance(4_000);
    expect(updater.relaunchApp).toHaveBeenCalledTimes(1);
  });

  it("a failed install offers to try again, which downloads again", async () => {
    install = () => Promise.reject(new Error("signature verification failed"));
    const { updater } = await startInstall();
    expect(card()).toHaveTextContent("Update Failed");
    expect(card()).toHaveTextContent("Something went wrong. Please try again.");

    install = async () => undefined;
    fireEvent.click(screen.getByRole("button", { name: "Try Again" }));
    await advance(0);
    expect(updater.downloadAndInstallUpdate).toHaveBeenCalledTimes(2);
    expect(card()).toHaveTextContent("Update Ready");
  });
});
