import { execFileSync } from "node:child_process";
import {
  existsSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { binary, findAppPid, Profile, waitFor } from "../e2e/harness/app";
import { startApp, type RunningApp } from "../e2e/harness/running-app";
import { signInToMainPage } from "../e2e/harness/sign-in";

// The bulk export of three hour-long recordings (documents and audio) through the export
// dialog into one archive, in the real app: its time beside `zip -6` packing the same
// audio, and the web process's peak memory above its level before the export beside the
// audio's total size, which an export holding the audio whole in the page would need.
// A second export of three ten-minute recordings shows whether the peak grows with the audio.
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
// An hour of AAC at 128 kbit/s.
const HOUR_BYTES = 3600 * 16_000;
const SAMPLE_MS = 50;

let fakes: Fakes;
let app: RunningApp;
let chosen: string;
const figures: string[] = [];

function standInAudio(size: number): Buffer {
  const pattern = Buffer.from("murvel-audio-");
  const bytes = Buffer.alloc(size);
  for (let at = 0; at < size; at += pattern.length) pattern.copy(bytes, at);
  return bytes;
}

function parentOf(pid: string): string | undefined {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    return stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1];
  } catch {
    return undefined;
  }
}

// The app's web process: the descendant whose program is WebKit's web process.
function webProcessOf(root: number): string | undefined {
  const family = new Set([String(root)]);
  for (let grew = true; grew;) {
    grew = false;
    for (const entry of readdirSync("/proc")) {
      if (!/^\d+$/.test(entry) || family.has(entry)) continue;
      const parent = parentOf(entry);
      if (parent && family.has(parent)) {
        family.add(entry);
        grew = true;
      }
    }
  }
  return [...family].find((pid) => {
    try {
      return readFileSync(`/proc/${pid}/comm`, "utf8").startsWith("WebKitWebProces");
    } catch {
      return false;
    }
  });
}

function rssKb(pid: string): number {
  const line = readFileSync(`/proc/${pid}/status`, "utf8")
    .split("\n")
    .find((l) => l.startsWith("VmRSS:"));
  return Number(line?.split(/\s+/)[1] ?? 0);
}

const text = () => app.page.execute<string>("return document.body.innerText");

async function exportThree(ids: string[]): Promise<{ ms: number; idleKb: number; peakKb: number }> {
  rmSync(chosen, { force: true });
  await app.page.execute(`location.hash = "#/app/settings"`);
  await waitFor(
    async () => (await text()).includes("Bulk Export"),
    "the settings overview",
    30_000,
  );
  await app.page.execute(
    `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Export" && b.parentElement.textContent.includes("Bulk Export")).click()`,
  );
  await waitFor(
    async () => (await text()).includes("Select Recordings (0 of 6)"),
    "the dialog with the library",
    30_000,
  );
  for (const id of ids) {
    const title = (await fakes.library()).recordings.find((r) => r.id === id)!.title;
    await app.page.execute(
      `[...document.querySelectorAll('[role="dialog"] ul button')].find((b) => b.textContent.startsWith(arguments[0])).click()`,
      title,
    );
  }
  const pid = findAppPid(app.profile);
  const web = pid === undefined ? undefined : webProcessOf(pid);
  if (!web) throw new Error("no web process found");
  await new Promise((done) => setTimeout(done, 2_000));
  const idleKb = rssKb(web);
  let peakKb = idleKb;
  const sampler = setInterval(() => (peakKb = Math.max(peakKb, rssKb(web))), SAMPLE_MS);
  const started = performance.now();
  await app.page.execute(
    `[...document.querySelectorAll('[role="dialog"] button')].find((b) => b.textContent.trim() === "Export 3 Recordings").click()`,
  );
  // The archive appears at the chosen path only once complete (a rename of the finished file).
  await waitFor(
    async () => existsSync(chosen) && (await text()).includes("Exported 3 recordings"),
    "the export",
    1_200_000,
  );
  const ms = performance.now() - started;
  clearInterval(sampler);
  await app.page.execute(
    `document.querySelector('[role="dialog"] button[aria-label="Close"]').click()`,
  );
  expect(statSync(chosen).size).toBeGreaterThan(0);
  return { ms, idleKb, peakKb };
}

// `zip -6` on the same audio bytes, from files on disk.
function zipReference(sizes: number[]): number {
  const folder = mkdtempSync(join(tmpdir(), "bulk-export-bench-"));
  try {
    const names = sizes.map((size, i) => {
      const name = `recording-${i + 1}-audio.m4a`;
      writeFileSync(join(folder, name), standInAudio(size));
      return name;
    });
    const started = performance.now();
    execFileSync("zip", ["-6", "-q", "reference.zip", ...names], { cwd: folder });
    return performance.now() - started;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

beforeAll(async () => {
  fakes = await startFakes(FAKES_PORT);
  await fakes.seedLibrary({ count: 6, days: 2, tags: 0, members: 0, events: 0, seed: 27 });
  const sizes = {
    "rec-00001": HOUR_BYTES,
    "rec-00002": HOUR_BYTES,
    "rec-00003": HOUR_BYTES,
    "rec-00004": HOUR_BYTES / 6,
    "rec-00005": HOUR_BYTES / 6,
    "rec-00006": HOUR_BYTES / 6,
  };
  await fetch(`${fakes.origin}/__recording-actions`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ audioSize: sizes }),
  });
  const profile = new Profile();
  chosen = join(profile.root, "bench.zip");
  app = await startApp(
    { MURVEL_API_BASE_URL: fakes.origin, SHELL_TEST_DIALOG_ANSWER: chosen },
    [],
    binary,
    profile,
  );
  await signInToMainPage(app.page, app.profile, fakes, 60_000);
  await waitFor(
    async () =>
      (await app.page.execute<number>(
        `return document.querySelectorAll("[data-recording-id]").length`,
      )) === 6,
    "the library",
    30_000,
  );
}, 180_000);

afterAll(async () => {
  await app?.stop();
  await fakes?.stop();
  if (figures.length) console.log(figures.join("\n"));
});

it(
  "exports three hour-long recordings beside zip, with the page's peak memory",
  { timeout: 2_400_000 },
  async () => {
    const mb = (kb: number) => (kb / 1024).toFixed(1);
    const short = await exportThree(["rec-00004", "rec-00005", "rec-00006"]);
    const long = await exportThree(["rec-00001", "rec-00002", "rec-00003"]);
    const zipMs = zipReference([HOUR_BYTES, HOUR_BYTES, HOUR_BYTES]);
    const audioMb = (3 * HOUR_BYTES) / 1024 / 1024;
    const longGrowth = long.peakKb - long.idleKb;
    const shortGrowth = short.peakKb - short.idleKb;
    figures.push(
      "Bulk export of three recordings (documents + audio) through the dialog:",
      `  three 1-hour recordings   ${(long.ms / 1000).toFixed(1)} s   zip -6 on the same audio ${(zipMs / 1000).toFixed(1)} s   ratio ${(long.ms / zipMs).toFixed(2)}`,
      `  web process RSS above idle: ${mb(longGrowth)} MiB (idle ${mb(long.idleKb)} MiB) beside ${audioMb.toFixed(1)} MiB of audio   ratio ${(longGrowth / 1024 / audioMb).toFixed(3)}`,
      `  three 10-minute recordings: ${mb(shortGrowth)} MiB above idle, ${(short.ms / 1000).toFixed(1)} s   peak ratio long/short ${(longGrowth / Math.max(shortGrowth, 1)).toFixed(2)} for 6x the audio`,
    );
  },
);
