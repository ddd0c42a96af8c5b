import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import {
  exportFolderName,
  slugifyFileName,
} from "../../frontend/features/summaries/lib/export-names";
import { binary, Profile, saveScreenshot, waitFor } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import { signInToMainPage } from "./harness/sign-in";

const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
// Large enough that the export is still running when the dialog is photographed, and that
// the audio crosses many of the archive's writes.
const AUDIO_BYTES = { "rec-00001": 24 * 1024 * 1024, "rec-00002": 700_000, "rec-00003": 1 };

// What the storage stand-in serves for a download of `size` bytes.
function standInAudio(size: number): Buffer {
  const pattern = Buffer.from("murvel-audio-");
  const bytes = Buffer.alloc(size);
  for (let at = 0; at < size; at += pattern.length) pattern.copy(bytes, at);
  return bytes;
}

const sha256 = (bytes: Buffer) => createHash("sha256").update(bytes).digest("hex");

// The library's bulk actions in the real app: three recordings through the bulk export
// dialog into one archive at the path the save dialog answered, and a bulk delete whose
// second request the server refuses. The two checks touch different recordings: one start.
describe("bulk actions on recordings", () => {
  let fakes: Fakes;
  let app: RunningApp;
  let chosen: string;

  const page = () => app.page;
  const execute = <T>(script: string, ...args: unknown[]) => page().execute<T>(script, ...args);
  const text = () => execute<string>("return document.body.innerText");
  const click = (css: string, label: string | RegExp) =>
    execute(
      `const [css, source, flags] = arguments;
       const wanted = new RegExp(source, flags);
       const el = [...document.querySelectorAll(css)].find((e) => wanted.test(e.textContent.trim()));
       if (!el) throw new Error("nothing matches " + css + " " + wanted);
       el.click();`,
      css,
      typeof label === "string"
        ? `^${label.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}$`
        : label.source,
      typeof label === "string" ? "" : label.flags,
    );
  const showsText = (wanted: string) => async () => (await text()).includes(wanted);
  const rowIds = () =>
    execute<string[]>(
      `return [...document.querySelectorAll("[data-recording-id]")].map((r) => r.dataset.recordingId)`,
    );

  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    await fakes.seedLibrary({ count: 6, days: 3, tags: 0, members: 0, events: 0, seed: 27 });
    const control = await fetch(`${fakes.origin}/__recording-actions`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ audioSize: AUDIO_BYTES, failDeletes: ["rec-00005"] }),
    });
    expect(control.ok).toBe(true);
    // Every save dialog of this run answers this path (the shell's test hook).
    const profile = new Profile();
    chosen = join(profile.root, "three recordings.zip");
    app = await startApp(
      { MURVEL_API_BASE_URL: fakes.origin, SHELL_TEST_DIALOG_ANSWER: chosen },
      [],
      binary,
      profile,
    );
    await signInToMainPage(page(), app.profile, fakes, 60_000);
    await waitFor(async () => (await rowIds()).length === 6, "the seeded library", 30_000);
  }, 240_000);

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
  });

  it(
    "streams three recordings into one archive where the save dialog pointed",
    { timeout: 240_000 },
    async () => {
      const library = await fakes.library();
      const three = library.recordings.filter((r) => r.id in AUDIO_BYTES);
      expect(three.map((r) => r.id)).toEqual(Object.keys(AUDIO_BYTES));

      await execute(`location.hash = "#/app/settings"`);
      await waitFor(showsText("Bulk Export"), "the settings overview's Export section", 30_000);
      // The overview's own button, beside "Bulk Export" (the title bar may hold another).
      await execute(
        `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Export" && b.parentElement.textContent.includes("Bulk Export")).click()`,
      );
      await waitFor(showsText("Select Recordings (0 of 6)"), "the bulk export dialog", 30_000);
      for (const recording of three) {
        await click(
          '[role="dialog"] ul[aria-label="Recordings"] button',
          new RegExp(`^${recording.title}`),
        );
      }
      await waitFor(showsText("Select Recordings (3 of 6)"), "three recordings chosen");
      await click('[role="dialog"] button', "Export 3 Recordings");

      await waitFor(
        async () => /Exporting [1-3] of 3\.\.\./.test(await text()),
        "the export under way",
        60_000,
      );
      saveScreenshot("bulk-export-dialog-mid-export", await page().screenshot());
      await waitFor(showsText("Exported 3 recordings"), "the export's success", 180_000);
      expect(await text()).toContain("Exported: three recordings.zip");

      // The temporary archive was moved, not copied and left behind.
      const leftBehind = execFileSync("find", [app.profile.root, "-name", "export-*.zip.*"], {
        encoding: "utf8",
      });
      expect(leftBehind.trim()).toBe("");
      expect(existsSync(chosen)).toBe(true);

      execFileSync("unzip", ["-tq", chosen]);
      const listed = execFileSync("unzip", ["-Z1", chosen], { encoding: "utf8" })
        .trim()
        .split("\n")
        .sort();
      const expected = three.flatMap((recording, position) => {
        const folder = exportFolderName(recording, position);
        return [
          `${folder}/action-items.pdf`,
          `${folder}/${slugifyFileName(recording.title)}-audio.m4a`,
          `${folder}/summary.pdf`,
          `${folder}/transcription.pdf`,
        ];
      });
      expect(listed).toEqual(expected.sort());
      // `unzip -l` reads the same tree from the central directory, with the audio's size.
      const long = execFileSync("unzip", ["-l", chosen], { encoding: "utf8" });
      expect(long).toMatch(new RegExp(`\\s${AUDIO_BYTES["rec-00001"]}\\s.*-audio\\.m4a`));

      for (const [position, recording] of three.entries()) {
        const entry = `${exportFolderName(recording, position)}/${slugifyFileName(recording.title)}-audio.m4a`;
        const audio = execFileSync("unzip", ["-p", chosen, entry], { maxBuffer: 64 * 1024 * 1024 });
        expect(sha256(audio), entry).toBe(
          sha256(standInAudio(AUDIO_BYTES[recording.id as keyof typeof AUDIO_BYTES])),
        );
      }
      const pdfs = listed.filter((name) => name.endsWith(".pdf"));
      for (const name of pdfs) {
        const head = execFileSync("unzip", ["-p", chosen, name]).subarray(0, 5).toString();
        expect(head, name).toBe("%PDF-");
      }
      await click('[role="dialog"] button[aria-label="Close"]', "");
    },
  );

  it(
    "bulk delete reports one refused recording and shows its row again",
    { timeout: 120_000 },
    async () => {
      await execute(`location.hash = "#/app"`);
      await waitFor(async () => (await rowIds()).length === 6, "the library again", 30_000);
      await click('button[aria-label="Menu"]', "");
      await waitFor(
        () =>
          execute<boolean>(
            `return !!document.querySelector('[role="menu"][aria-label="Library"]')`,
          ),
        "the library menu",
      );
      saveScreenshot("library-menu", await page().screenshot());
      await click('[role="menu"][aria-label="Library"] [role="menuitem"]', "Delete Multiple");
      await waitFor(showsText("0 Selected"), "the selection bar");
      for (const id of ["rec-00004", "rec-00005", "rec-00006"]) {
        await execute(`document.querySelector('[data-recording-id="${id}"]').click()`);
      }
      await waitFor(showsText("3 Selected"), "three recordings chosen");
      saveScreenshot("library-selection-bar", await page().screenshot());
      await click('[role="toolbar"][aria-label="Selection"] button', "Delete");
      await waitFor(showsText("3 Summaries will be deleted."), "the confirmation");
      await click('[role="alertdialog"] button', "Delete");

      await waitFor(showsText("Failed to delete 1 recording"), "the failure's toast", 30_000);
      expect(await text()).toContain("Deleted 2 recordings");
      await waitFor(
        async () => {
          const ids = await rowIds();
          return ids.length === 4 && ids.includes("rec-00005");
        },
        "the refused recording's row back",
        30_000,
      );
      expect(await rowIds()).toEqual(["rec-00001", "rec-00002", "rec-00003", "rec-00005"]);
      saveScreenshot("library-bulk-delete-failed", await page().screenshot());

      const actions = (await (await fetch(`${fakes.origin}/__recording-actions`)).json()) as {
        deletes: string[];
      };
      expect(actions.deletes).toEqual([
        "/api/v1/recordings/rec-00004",
        "/api/v1/recordings/rec-00005",
        "/api/v1/recordings/rec-00006",
      ]);
    },
  );
});
