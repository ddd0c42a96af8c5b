import { check, getVersion, relaunch, type DownloadEvent } from "@shell";
import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { DownloadProgress } from "../lib/download-progress";
import { createAppUpdater, type AppUpdater } from "./app-updater";

// The updater is driven through the shell's real client over a fake bridge, so the commands,
// the progress event name and the answers are the ones the native plugin sees.

const release = (version: string, rid = 7) => ({
  rid,
  currentVersion: "0.3.33",
  version,
  date: "2026-02-01T00:00:00Z",
  body: `Notes for ${version}`,
  rawJson: {},
});

let shell: FakeShell;
let clock: number;
let checkAnswers: Array<ReturnType<typeof release> | null | "fails">;
let downloadEvents: DownloadEvent[];
let downloadFailure: string | null;
let updater: AppUpdater;

const updaterChecks = () => shell.calls.filter((call) => call.cmd === "plugin:updater|check");

beforeEach(() => {
  clock = 1_000_000;
  checkAnswers = [];
  downloadEvents = [];
  downloadFailure = null;
  shell = installFakeShell({
    handle(cmd, args) {
      if (cmd === "plugin:app|version") return "0.3.33";
      if (cmd === "plugin:updater|check") {
        const answer = checkAnswers.shift() ?? null;
        if (answer === "fails") throw "manifest request failed: 404";
        return answer;
      }
      if (cmd === "plugin:updater|download_and_install") {
        // The plugin sends every progress event before it answers.
        downloadEvents.forEach((event) =>
          shell.deliver(`updater://progress/${String((args as { rid?: number }).rid)}`, event),
        );
        if (downloadFailure) throw downloadFailure;
      }
      return null;
    },
  });
  updater = createAppUpdater({
    isDesktop: () => true,
    getVersion,
    check,
    relaunch,
    now: () => clock,
  });
  vi.spyOn(console, "info").mockImplementation(() => undefined);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

afterEach(() => shell.uninstall());

describe("checkForAppUpdate memory", () => {
  type Step = { after: number; force?: boolean };
  it.each<[string, Array<ReturnType<typeof release> | null>, Step[], number]>([
    [
      "a found update is reused within 5 minutes",
      [release("0.4.0")],
      [{ after: 0 }, { after: 299_999 }],
      1,
    ],
    [
      "after 5 minutes the updater is asked again",
      [release("0.4.0"), release("0.4.1")],
      [{ after: 0 }, { after: 300_000 }],
      2,
    ],
    ["no update is never remembered", [null, null], [{ after: 0 }, { after: 1 }], 2],
    [
      "force always asks",
      [release("0.4.0"), release("0.4.0")],
      [{ after: 0 }, { after: 1, force: true }],
      2,
    ],
    [
      "a memory hit does not restart the 5 minutes",
      [release("0.4.0"), release("0.4.1")],
      [{ after: 0 }, { after: 200_000 }, { after: 100_000 }],
      2,
    ],
  ])("%s", async (_case, answers, steps, asked) => {
    checkAnswers = [...answers];
    for (const step of steps) {
      clock += step.after;
      await updater.checkForAppUpdate(step.force);
    }
    expect(updaterChecks()).toHaveLength(asked);
  });

  it("answers the version, notes and date of the update", async () => {
    checkAnswers = [release("0.4.0")];
    await expect(updater.checkForAppUpdate()).resolves.toEqual({
      version: "0.4.0",
      notes: "Notes for 0.4.0",
      date: "2026-02-01T00:00:00Z",
    });
  });

  it("a failed check says why", async () => {
    checkAnswers = ["fails"];
    await expect(updater.checkForAppUpdate()).rejects.toThrow(
      "Update check failed: manifest request failed: 404",
    );
  });
});

describe("downloadAndInstallUpdate", () => {
  it.each<[string, DownloadEvent[], DownloadProgress[]]>([
    [
      "known size",
      [
        { event: "Started", data: { contentLength: 400 } },
        { event: "Progress", data: { chunkLength: 100 } },
        { event: "Progress", data: { chunkLength: 300 } },
        { event: "Finished" },
      ],
      [
        { percent: 0, downloaded: 0, total: 400 },
        { percent: 25, downloaded: 100, total: 400 },
        { percent: 100, downloaded: 400, total: 400 },
        { percent: 100, downloaded: 400, total: 400 },
      ],
    ],
    [
      "unknown size",
      [
        { event: "Started", data: {} },
        { event: "Progress", data: { chunkLength: 100 } },
        { event: "Finished" },
      ],
      [
        { percent: 0, downloaded: 0, total: 0 },
        { percent: 100, downloaded: 0, total: 0 },
      ],
    ],
  ])(
    "reports progress with a %s, then forgets the installed update",
    async (_case, events, reports) => {
      checkAnswers = [release("0.4.0", 12), null];
      downloadEvents = events;
      await updater.checkForAppUpdate();
      const seen: DownloadProgress[] = [];
      await updater.downloadAndInstallUpdate((progress) => seen.push(progress));
      expect(seen).toEqual(reports);
      expect(
        shell.calls.find((c) => c.cmd === "plugin:updater|download_and_install")?.args,
      ).toEqual({ rid: 12 });
      expect(shell.handlerCount("updater://progress/12")).toBe(0);
      await updater.checkForAppUpdate();
      expect(updaterChecks()).toHaveLength(2);
    },
  );

  it("checks first when nothing is remembered, and fails when there is nothing", async () => {
    checkAnswers = [null];
    await expect(updater.downloadAndInstallUpdate(() => undefined)).rejects.toThrow(
      "No update available",
    );
    expect(updaterChecks()).toHaveLength(1);
  });

  it("a refused download keeps the update for another try", async () => {
    checkAnswers = [release("0.4.0")];
    downloadFailure = "signature verification failed";
    await updater.checkForAppUpdate();
    await expect(updater.downloadAndInstallUpdate(() => undefined)).rejects.toBe(
      "signature verification failed",
    );
    downloadFailure = null;
    await updater.downloadAndInstallUpdate(() => undefined);
    expect(updaterChecks()).toHaveLength(1);
  });

  it("relaunches through the process plugin", async () => {
    await updater.relaunchApp();
    expect(shell.calls.at(-1)?.cmd).toBe("plugin:process|restart");
  });
});

describe("browser mode", () => {
  it("never asks the shell: no update, and installing or relaunching fails", async () => {
    const browser = createAppUpdater({
      isDesktop: () => false,
      getVersion,
      check,
      relaunch,
      now: () => clock,
    });
    await expect(browser.checkForAppUpdate(true)).resolves.toBeNull();
    await expect(browser.downloadAndInstallUpdate(() => undefined)).rejects.toThrow(
      "Updates not available in browser mode",
    );
    await expect(browser.relaunchApp()).rejects.toThrow("Updates not available in browser mode");
    await expect(browser.installedVersion()).resolves.toBeNull();
    expect(shell.calls).toEqual([]);
  });
});
