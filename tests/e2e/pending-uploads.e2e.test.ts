import { spawn } from "node:child_process";
import { createHash, randomBytes } from "node:crypto";
import {
  createReadStream,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  truncateSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { binary, findAppPid, Profile, saveScreenshot, waitFor } from "./harness/app";
import { PulseRig } from "./harness/pulse-rig";
import { signInToMainPage } from "./harness/sign-in";
import { type Session, WebKitDriver } from "./harness/webdriver";

// This file's own stand-ins' port, which the app's pages are pointed at (harness/file-setup.ts).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const IDENTIFIER = "com.darnwick.murvel-desktop-app";
const MiB = 1024 * 1024;
// A second X client that drags files onto a point of the screen, built with the native tests.
const dragSource = resolve(
  process.env.MURVEL_DRAG_SOURCE ?? join(binary, "../../tests/native/file_access/drag_source"),
);

interface Card {
  status: string;
  text: string;
}

const sha256 = (path: string) =>
  new Promise<string>((done, fail) => {
    const hash = createHash("sha256");
    createReadStream(path)
      .on("data", (chunk) => hash.update(chunk))
      .on("end", () => done(hash.digest("hex")))
      .on("error", fail);
  });

// Resident memory of the app's web processes (the page), from /proc, in bytes.
function pageResidentBytes(appPid: number): number {
  const children = new Map<number, number[]>();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      children.set(parent, [...(children.get(parent) ?? []), Number(entry)]);
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  const pending = [...(children.get(appPid) ?? [])];
  while (pending.length) {
    const pid = pending.pop()!;
    pending.push(...(children.get(pid) ?? []));
    try {
      if (!readFileSync(`/proc/${pid}/comm`, "utf8").startsWith("WebKitWebProces")) continue;
      const rss = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, "utf8"));
      total += Number(rss?.[1] ?? 0) * 1024;
    } catch {
      // gone meanwhile
    }
  }
  return total;
}

// From Stop or a drop on the window to a processed recording, in the real app with the
// stand-ins: the pending cards, the queue, the storage and the backend's processing.
describe("pending recordings from Stop and from dropped files", () => {
  const rig = new PulseRig();
  let fakes: Fakes;
  let profile: Profile;
  let driver: WebKitDriver | undefined;
  let page: Session;
  let files: string;
  let uid = "";

  const text = () => page.execute<string>("return document.body.innerText");
  const cards = () =>
    page.execute<Card[]>(
      `return [...document.querySelectorAll('[data-testid="pending-card"]')].map((c) => ({ status: c.dataset.status, text: c.innerText }))`,
    );
  const painted = () =>
    page.evaluate(
      "await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))",
    );
  const localFile = (id: string, extension: string) =>
    join(profile.root, "data", IDENTIFIER, "local_recordings", `${id}.${extension}`);
  const uploadOf = async (key: string) =>
    (await fakes.storageUploads()).find((upload) => upload.key === key && upload.complete);
  const created = async () =>
    (await fakes.recordings()) as unknown as Array<{ id: string; title: string }>;
  const markProcessed = (id: string) =>
    fetch(`${fakes.origin}/__recordings/${encodeURIComponent(id)}/processed`, { method: "POST" });

  // `whileHovering` runs while the files are held over the window, before they are let go.
  async function dropOnWindow(paths: string[], whileHovering?: () => Promise<void>): Promise<void> {
    const position = (await page.invoke("plugin:window|outer_position")).value as {
      x: number;
      y: number;
    };
    const size = (await page.invoke("plugin:window|inner_size")).value as {
      width: number;
      height: number;
    };
    const source = spawn(
      dragSource,
      [String(position.x + size.width / 2), String(position.y + size.height / 2), ...paths],
      { env: profile.env(whileHovering ? { DRAG_SOURCE_LINGER_MS: "6000" } : {}), stdio: "inherit" },
    );
    const exited = new Promise<number | null>((done) => source.on("exit", done));
    await whileHovering?.();
    expect(await exited).toBe(0);
  }

  beforeAll(async () => {
    rig.start();
    fakes = await startFakes(FAKES_PORT);
    files = mkdtempSync(join(tmpdir(), "murvel-e2e-imports-"));
    profile = new Profile();
    driver = await WebKitDriver.start(
      profile.env({
        MURVEL_API_BASE_URL: fakes.origin,
        MURVEL_SPEECH_TO_TEXT_URL: `ws://127.0.0.1:${FAKES_PORT}/v1/listen`,
        PULSE_SERVER: rig.server,
      }),
    );
    page = await driver.newSession(binary);
    uid = await signInToMainPage(page, profile, fakes);
  }, 60_000);

  afterAll(async () => {
    await page?.close().catch(() => undefined);
    driver?.stop();
    profile?.remove();
    await fakes?.stop();
    rig.stop();
    if (files) rmSync(files, { recursive: true, force: true });
  });

  it("takes a stopped recording through upload and processing, then lets it go", async () => {
    // The storage takes its time with the first body, so the uploading card can be seen.
    await fakes.scriptStorage([{ delayMs: 4000 }]);
    await page.evaluate("await window.__murvelRecording.start()");
    rig.play(rig.tone(1000, 4), "speakers");
    rig.play(rig.tone(440, 4), "mic_feed");
    await new Promise((done) => setTimeout(done, 4000));
    await page.evaluate(`await window.__murvelRecording.stopAndUpload(${JSON.stringify(uid)})`);
    const { pendingRecordings } = await page.execute<{
      pendingRecordings: Array<{ id: string; title: string }>;
    }>("return window.__murvelRecording.state()");
    expect(pendingRecordings).toHaveLength(1);
    const [{ id, title }] = pendingRecordings as [{ id: string; title: string }];
    expect(title).toMatch(/^Conversation on \w+ \d+(st|nd|rd|th) at \d\d:\d\d$/);

    await waitFor(async () => (await cards())[0]?.status === "uploading", "the uploading card");
    await painted();
    saveScreenshot("pending-uploading", await page.screenshot());

    const upload = await waitFor(
      () => uploadOf(`${uid}/recordings/${id}.wav`),
      "the WAV in the storage",
      30_000,
    );
    expect(upload.sha256).toBe(await sha256(localFile(id, "wav")));
    expect((await created()).find((recording) => recording.id === id)?.title).toBe(title);

    await waitFor(async () => {
      const shown = await cards();
      return shown.length === 1 && shown[0]!.status === "processing";
    }, "the processing card");
    await painted();
    expect(await text()).toContain("Summarizing Your Recording Into Notes");
    saveScreenshot("pending-processing", await page.screenshot());

    await markProcessed(id);
    await waitFor(
      async () => (await cards()).length === 0,
      "the processed recording to leave the list",
      20_000,
    );
  }, 90_000);

  it("imports a dropped WAV and MP3 once each and refuses a text file", async () => {
    const wav = join(files, "Team sync.wav");
    const mp3 = join(files, "voice_memo.mp3");
    const notes = join(files, "notes.txt");
    writeFileSync(wav, randomBytes(96 * 1024));
    writeFileSync(mp3, randomBytes(48 * 1024));
    writeFileSync(notes, "not audio ".repeat(200));
    const before = (await created()).length;

    await dropOnWindow([wav, mp3, notes], async () => {
      await waitFor(
        // Shown once it has faded fully in.
        () =>
          page.execute<boolean>(
            `const veil = document.querySelector("[data-testid='file-drop-overlay']");
             return !!veil && getComputedStyle(veil).opacity === "1";`,
          ),
        "the drop overlay",
      );
      saveScreenshot("drop-overlay", await page.screenshot());
    });
    await waitFor(async () => (await text()).includes("File format is not allowed"), "the refusal");
    const recordings = await waitFor(
      async () => {
        const imported = (await created()).slice(before);
        return imported.length >= 2 && imported;
      },
      "two new recordings",
      30_000,
    );
    expect(recordings.map((recording) => recording.title).sort()).toEqual([
      "Imported: Team Sync",
      "Imported: Voice Memo",
    ]);
    for (const [recording, source, extension] of [
      [recordings.find((r) => r.title === "Imported: Team Sync")!, wav, "wav"],
      [recordings.find((r) => r.title === "Imported: Voice Memo")!, mp3, "mp3"],
    ] as const) {
      const upload = await waitFor(
        () => uploadOf(`${uid}/recordings/${recording.id}.${extension}`),
        "the upload",
      );
      expect(upload.sha256).toBe(await sha256(source));
    }
    // One drop, one import: nothing more arrives.
    await new Promise((done) => setTimeout(done, 2000));
    expect((await created()).length).toBe(before + 2);
    for (const recording of recordings) await markProcessed(recording.id);
    await waitFor(
      async () => (await cards()).length === 0,
      "the imports to leave the list",
      20_000,
    );
  }, 90_000);

  it("shows a failed upload without its address, and sends it again on Retry", async () => {
    await fakes.scriptStorage([{ status: 500 }]);
    const failing = join(files, "retry me.wav");
    writeFileSync(failing, randomBytes(32 * 1024));
    await dropOnWindow([failing]);
    const card = await waitFor(
      async () => (await cards()).find((c) => c.status === "error"),
      "the failed card",
      30_000,
    );
    expect(card.text).toContain("Upload failed — S3 upload failed with status 500");
    expect(card.text).toContain("(saved locally)");
    expect(card.text).not.toMatch(/http|Signature/i);
    await painted();
    saveScreenshot("pending-error", await page.screenshot());

    await page.execute(`document.querySelector('[aria-label="Retry upload"]').click()`);
    const recording = await waitFor(
      async () => (await created()).find((r) => r.title === "Imported: Retry Me"),
      "the recording",
    );
    await waitFor(
      () => uploadOf(`${uid}/recordings/${recording.id}.wav`),
      "the upload after Retry",
      30_000,
    );
    await markProcessed(recording.id);
    await waitFor(
      async () => (await cards()).length === 0,
      "the retried import to leave the list",
      30_000,
    );
  }, 90_000);

  it("copies a 500 MiB import natively, with the page's memory flat", async () => {
    const large = join(files, "long meeting.wav");
    writeFileSync(large, "");
    truncateSync(large, 500 * MiB);
    const appPid = (await waitFor(() => findAppPid(profile), "the app's process"))!;
    const baseline = pageResidentBytes(appPid);
    let peak = baseline;
    const sampler = setInterval(() => (peak = Math.max(peak, pageResidentBytes(appPid))), 100);
    try {
      await dropOnWindow([large]);
      const recording = await waitFor(
        async () => (await created()).find((r) => r.title === "Imported: Long Meeting"),
        "the recording",
        60_000,
      );
      const upload = await waitFor(
        () => uploadOf(`${uid}/recordings/${recording.id}.wav`),
        "the 500 MiB upload",
        120_000,
      );
      expect(upload.bytes).toBe(500 * MiB);
    } finally {
      clearInterval(sampler);
    }
    const growth = peak - baseline;
    console.info(
      `[pending-uploads] 500 MiB import: page memory ${(baseline / MiB).toFixed(1)} MiB before, ` +
        `peak growth ${(growth / MiB).toFixed(1)} MiB (${((growth / (500 * MiB)) * 100).toFixed(2)} % of the file)`,
    );
    // A page that held the file would grow by at least its size.
    expect(growth).toBeLessThan(64 * MiB);
  }, 240_000);
});
