import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { saveScreenshot, waitFor } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import { signInToMainPage } from "./harness/sign-in";
import type { Session } from "./harness/webdriver";

// This file's own stand-ins' port, which the app's pages are pointed at (harness/file-setup.ts).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);

function hasMkfsVfat(): boolean {
  try {
    execFileSync("mkfs.vfat", ["--help"], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  }
}

// A recorder as the test build sees it: a folder listed in a mount table of the test's own,
// backed by a FAT image labelled MURVEL, so detection reads a real label.
function fakeRecorder(root: string) {
  const drive = join(root, "media", "tester", "MURVEL");
  const image = join(root, "recorder.img");
  execFileSync("mkfs.vfat", ["-C", "-n", "MURVEL", image, "1440"], { stdio: "ignore" });
  mkdirSync(join(drive, "RECORD", "2025-01"), { recursive: true });
  writeFileSync(join(drive, "RECORD", "REC20250102030405.wav"), Buffer.alloc(48_000, 1));
  writeFileSync(join(drive, "RECORD", "2025-01", "REC250103101112.wav"), Buffer.alloc(32_000, 2));
  writeFileSync(join(drive, "RECORD", ".index"), "firmware");
  const mountinfo = join(root, "mountinfo");
  writeFileSync(
    mountinfo,
    `1 0 8:2 / / rw - ext4 /dev/sda2 rw\n40 1 8:17 / ${drive} rw,nosuid shared:5 - vfat ${image} rw\n`,
  );
  return { drive, mountinfo };
}

describe.skipIf(!hasMkfsVfat())("a plugged-in recorder", () => {
  let fakes: Fakes;
  let app: RunningApp | undefined;
  let page: Session;
  let root: string;
  let recorder: ReturnType<typeof fakeRecorder>;

  const text = () => page.execute<string>("return document.body.innerText");
  const click = (label: string) =>
    page.execute(
      `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === ${JSON.stringify(label)}).click();`,
    );

  beforeAll(async () => {
    root = mkdtempSync(join(tmpdir(), "murvel-recorder-"));
    recorder = fakeRecorder(root);
    fakes = await startFakes(FAKES_PORT);
    app = await startApp({
      MURVEL_API_BASE_URL: fakes.origin,
      MURVEL_TEST_MOUNTINFO: recorder.mountinfo,
    });
    page = app.page;
    await signInToMainPage(page, app.profile, fakes);
  });

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
    if (root) rmSync(root, { recursive: true, force: true });
  });

  it("shows as connected, lists its new recordings and syncs them to the account", async () => {
    await waitFor(
      async () => (await text()).includes("Murvel Connected"),
      "the recorder to be detected",
    );
    const syncEnabled = `return !([...document.querySelectorAll("header button")].find((b) => b.textContent.trim() === "Sync")?.disabled ?? true)`;
    expect(await page.execute<boolean>(syncEnabled)).toBe(true);
    saveScreenshot("recorder-connected", await page.screenshot());

    await click("Sync");
    await waitFor(async () => (await text()).includes("2 of 2 files"), "the sheet's list");
    const listed = await text();
    expect(listed).toContain("46.88 KB • 3s • REC20250102030405.wav");
    expect(listed).toContain("31.25 KB • 2s • REC250103101112.wav");
    expect(listed).not.toContain(".index");
    saveScreenshot("recorder-sync-sheet", await page.screenshot());

    await click("Done Selection");
    await waitFor(
      async () => (await fakes.deviceSync()).completed.length === 1,
      "the sync to close",
    );
    const [report] = (await fakes.deviceSync()).completed;
    expect(report!.uploadedFiles.map((file) => file.devicePath)).toEqual([
      "2025-01/REC250103101112.wav",
      "REC20250102030405.wav",
    ]);
    expect(report!.failedFiles).toEqual([]);
    const uploads = await fakes.storageUploads();
    expect(uploads.map((upload) => [upload.bytes, upload.complete, upload.contentType])).toEqual([
      [32_000, true, "audio/wav"],
      [48_000, true, "audio/wav"],
    ]);
    await waitFor(async () => (await text()).includes("All recordings synced"), "the emptied list");
    saveScreenshot("recorder-synced", await page.screenshot());
    // Nothing is taken off the recorder by a sync.
    expect(readdirSync(join(recorder.drive, "RECORD")).sort()).toEqual([
      ".index",
      "2025-01",
      "REC20250102030405.wav",
    ]);
  });

  it("turns disconnected when the recorder goes away", async () => {
    writeFileSync(recorder.mountinfo, "1 0 8:2 / / rw - ext4 /dev/sda2 rw\n");
    await waitFor(
      async () => (await text()).includes("Murvel Disconnected"),
      "the recorder to go",
      15_000,
    );
  });
});
