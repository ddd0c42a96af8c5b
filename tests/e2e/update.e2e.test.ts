import { createHash } from "node:crypto";
import { chmodSync, copyFileSync, mkdtempSync, readFileSync, readlinkSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { binary, findAppPid, isRunning, saveScreenshot, waitFor } from "./harness/app";
import { ReleaseSigningKey } from "./harness/release-signing";
import { startApp, type RunningApp } from "./harness/running-app";
import type { Session } from "./harness/webdriver";

// This file's own stand-ins' port, which the app's pages are pointed at (harness/file-setup.ts).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
// The test build also makes the same program announcing the next patch version.
const nextBuild = join(dirname(binary), "murvel_next");
const versionOf = (appJson: string) =>
  (JSON.parse(readFileSync(appJson, "utf8")) as { version: string }).version;
const installedVersion = versionOf("config/app.json");
const nextVersion = versionOf(join(dirname(binary), "next/app.json"));
const sha256 = (path: string) => createHash("sha256").update(readFileSync(path)).digest("hex");

// The update replaces the program it runs from, so the app runs from a copy of the test build.
describe("an update from the release host", () => {
  const key = new ReleaseSigningKey();
  const installDir = mkdtempSync(join(tmpdir(), "murvel-install-"));
  const installed = join(installDir, "murvel");
  let fakes: Fakes;
  let app: RunningApp;
  let page: Session;
  let pid: number | undefined;

  const text = () => page.execute<string>("return document.body.innerText");
  const clickButton = (label: string) =>
    page.execute<boolean>(
      `const button = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === arguments[0]);
       if (button) button.click();
       return !!button;`,
      label,
    );
  // Each start of the app begins an analytics session that names the running version.
  const sessionStartedWithVersion = async (version: string) => {
    const events = await fakes.analyticsEvents();
    return events.some((e) => e.event === "session_start" && e.properties.app_version === version);
  };

  beforeAll(async () => {
    copyFileSync(binary, installed);
    chmodSync(installed, 0o755);
    fakes = await startFakes(FAKES_PORT);
    app = await startApp(
      {
        MURVEL_API_BASE_URL: fakes.origin,
        MURVEL_UPDATE_ENDPOINT: `${fakes.origin}/releases/latest-{{target}}-{{arch}}.json`,
        MURVEL_UPDATE_PUBKEY: key.publicKeySetting(),
      },
      [],
      installed,
    );
    page = app.page;
    pid = await waitFor(() => findAppPid(app.profile, installed), "the app's process");
  });

  afterAll(async () => {
    if (pid !== undefined && isRunning(pid)) process.kill(pid, "SIGTERM");
    await app?.stop();
    await fakes?.stop();
    rmSync(installDir, { recursive: true, force: true });
  });

  it("shows the card on request, installs the signed build with progress and restarts into it", async () => {
    expect(nextVersion).not.toBe(installedVersion);
    await waitFor(async () => (await text()).includes("Say hello to Murvel"), "the login page");
    // The automatic check finds nothing yet and stays silent.
    await waitFor(
      async () =>
        (await fakes.requests()).some((r) => r.path === "/releases/latest-linux-x86_64.json"),
      "the automatic update check",
    );
    await waitFor(
      () => sessionStartedWithVersion(installedVersion),
      "the first session to be reported",
    );
    expect(await text()).not.toContain("Update Murvel");

    await fakes.publishRelease({
      version: nextVersion,
      notes: "Faster uploads.",
      file: nextBuild,
      signature: key.signFile(nextBuild),
      sliceDelayMs: 40,
    });
    await page.evaluate(
      `await window.__SHELL__.invoke("plugin:event|emit", { event: "check-for-updates" });`,
    );
    await waitFor(async () => (await text()).includes("Update Murvel"), "the update card");
    expect((await text()).toLowerCase()).toContain(`version ${nextVersion}`);
    saveScreenshot("update-available", await page.screenshot());

    expect(await clickButton("Update Now")).toBe(true);
    const seen = new Set<number>();
    const midway = (percent: number) => percent >= 20 && percent < 90;
    await waitFor(
      async () => {
        const shown = await text();
        const match = /(\d+)% Completion/.exec(shown);
        if (match) {
          const percent = Number(match[1]);
          if (midway(percent) && ![...seen].some(midway)) {
            saveScreenshot("update-downloading", await page.screenshot());
          }
          seen.add(percent);
        }
        return shown.includes("Update Ready");
      },
      "the download to finish",
      60_000,
    );
    expect([...seen].some(midway)).toBe(true);

    // After the countdown the same process starts over from the installed file, which is now
    // the new build, and reports the new version.
    await waitFor(
      () => {
        try {
          return (
            readlinkSync(`/proc/${pid}/exe`) === installed &&
            sha256(installed) === sha256(nextBuild)
          );
        } catch {
          return false;
        }
      },
      "the restart into the new build",
      30_000,
    );
    await waitFor(
      () => sessionStartedWithVersion(nextVersion),
      "the new version to report itself",
      30_000,
    );
  });
});
