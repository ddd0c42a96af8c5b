import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { binary, Profile, saveScreenshot, screenshotDir, waitFor } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import {
  actionItems,
  speakerNames,
  summaryMarkdown,
  transcript,
} from "../../frontend/features/summaries/lib/documents.fixture";

const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);

// A stand-in recording exported the way the app does it: its documents drawn with the fonts
// the app's own scheme serves, packed by the native zip command at the path the save dialog
// chose, and its audio saved by the native download from the storage stand-in.
describe("exports", () => {
  let app: RunningApp;
  let fakes: Fakes;
  let home: string;
  let chosen: string;

  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    // A path in the home folder is writable only as the save dialog's answer.
    const profile = new Profile();
    home = profile.root;
    chosen = join(home, "weekly-sync export");
    app = await startApp(
      { MURVEL_API_BASE_URL: fakes.origin, SHELL_TEST_DIALOG_ANSWER: chosen },
      [],
      binary,
      profile,
    );
  });

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
  });

  // The documents fetch their fonts from the page's origin: the app's scheme.
  function fontsFromThePage() {
    const webDriverFetch = globalThis.fetch;
    vi.stubGlobal("fetch", async (url: string, init?: RequestInit) => {
      if (!url.startsWith("/fonts/")) return webDriverFetch(url, init);
      const base64 = await app.page.evaluate<string | null>(
        `const response = await fetch(args[0]);
         if (!response.ok) return null;
         const bytes = new Uint8Array(await response.arrayBuffer());
         let binary = "";
         for (let at = 0; at < bytes.length; at += 4096) binary += String.fromCharCode(...bytes.subarray(at, at + 4096));
         return btoa(binary);`,
        url,
      );
      return base64 === null
        ? new Response(null, { status: 404 })
        : new Response(Buffer.from(base64, "base64"));
    });
  }

  it("zips the recording's PDFs where the user chose, with the app's fonts inside", async () => {
    fontsFromThePage();
    const { summaryToPdf, actionItemsToPdf, transcriptStyledPdf } =
      await import("../../frontend/features/summaries/lib/styled-pdf");
    const { bytesToBase64 } = await import("../../frontend/features/summaries/lib/export-names");
    const documents: Array<[string, Uint8Array]> = [
      ["summary.pdf", await summaryToPdf([{ type: "paragraph", text: summaryMarkdown }], 125)],
      ["action-items.pdf", await actionItemsToPdf(actionItems, 125)],
      ["transcription.pdf", await transcriptStyledPdf(transcript, speakerNames, 125)],
    ];
    expect(await app.page.invoke("plugin:dialog|save", { defaultPath: "weekly-sync.zip" })).toEqual(
      {
        ok: true,
        value: chosen,
      },
    );
    const exported = await app.page.invoke("export_recording_assets", {
      zipName: "ignored.zip",
      entries: documents.map(([name, bytes]) => ({
        filename: `1_weekly-sync_abc123\\${name}`,
        data: bytesToBase64(bytes),
      })),
      outputPath: chosen,
    });
    expect(exported).toEqual({ ok: true, value: chosen });
    execFileSync("unzip", ["-tq", chosen]);
    mkdirSync(screenshotDir, { recursive: true });

    for (const [name] of documents) {
      const entry = `1_weekly-sync_abc123/${name}`;
      const pdf = join(home, name);
      execFileSync("sh", ["-c", `unzip -p "$0" "$1" > "$2"`, chosen, entry, pdf]);
      const fonts = execFileSync("pdffonts", [pdf], { encoding: "utf8" });
      expect(fonts).toContain("Inter");
      expect(fonts).not.toContain("Helvetica");
      const prefix = join(screenshotDir, `export-${name.replace(".pdf", "")}`);
      execFileSync("pdftoppm", ["-png", "-r", "60", "-f", "1", "-l", "1", pdf, prefix]);
    }
    vi.unstubAllGlobals();
    saveScreenshot("exports-window", await app.page.screenshot());

    const refused = await app.page.invoke("export_recording_assets", {
      zipName: "x",
      entries: [],
      outputPath: join(home, ".bashrc"),
    });
    expect(refused).toEqual({
      ok: false,
      error: "Output path must be chosen in the save dialog or lie inside Desktop or Documents.",
    });
  });

  // A call this large travels as a request body read off the UI thread; as one message,
  // WebKit rebuilt it on the UI thread and the window stopped painting until it was through.
  // A debug build parses the 200 MB argument slowly, the more so beside other test files.
  it("keeps the window painting during a 200 MB export", { timeout: 420_000 }, async () => {
    expect(await app.page.invoke("plugin:dialog|save", { defaultPath: "large.zip" })).toEqual({
      ok: true,
      value: chosen,
    });
    // The call runs in the page on its own; the test only collects the figures, since a
    // debug build takes longer than one WebDriver script may.
    await app.page.execute(
      `const framesDuring = async (work) => {
         let frames = 0;
         let counting = true;
         const tick = () => { if (counting) { frames += 1; requestAnimationFrame(tick); } };
         const started = performance.now();
         requestAnimationFrame(tick);
         const value = await work();
         counting = false;
         return { value, rate: frames / ((performance.now() - started) / 1000) };
       };
       window.__largeExport = (async () => {
         const idle = await framesDuring(() => new Promise((done) => setTimeout(done, 1000)));
         const data = "A".repeat(200 * 1024 * 1024);
         const pending = window.__SHELL__.invoke("export_recording_assets", {
           zipName: "large.zip",
           entries: [{ filename: "large.bin", data }],
           outputPath: arguments[0],
         });
         const call = await framesDuring(() =>
           pending.then((value) => ({ ok: true, value }), (error) => ({ ok: false, error })),
         );
         window.__largeExportDone = { result: call.value, idleRate: idle.rate, callRate: call.rate };
       })();`,
      chosen,
    );
    const measured = await waitFor(
      () =>
        app.page.execute<{
          result: { ok: boolean; value?: string; error?: string };
          idleRate: number;
          callRate: number;
        } | null>("return window.__largeExportDone ?? null"),
      "the 200 MB export",
      400_000,
    );
    expect(measured.result).toEqual({ ok: true, value: chosen });
    console.log(
      `animation frames: ${measured.idleRate.toFixed(1)}/s at rest, ${measured.callRate.toFixed(1)}/s during the 200 MB export`,
    );
    expect(measured.callRate).toBeGreaterThan(measured.idleRate * 0.2);
    expect(statSync(chosen).size).toBeGreaterThan(0);
  });

  it("saves a recording's audio from storage onto the Desktop, and reports a refused link", async () => {
    const url = `${fakes.origin}/storage/recordings/abc123.m4a?size=3000000&X-Amz-Signature=secret`;
    const saved = await app.page.invoke("download_audio_file", {
      url,
      filename: "Weekly/sync.m4a",
      outputPath: null,
    });
    const target = join(home, "Desktop", "Weekly-sync.m4a");
    expect(saved).toEqual({ ok: true, value: target });
    expect(statSync(target).size).toBe(3_000_000);
    expect(readFileSync(target).subarray(0, 13).toString()).toBe("murvel-audio-");

    const expired = await app.page.invoke("download_audio_file", {
      url: `${fakes.origin}/storage/recordings/abc123.m4a?status=403`,
      filename: "Weekly/sync.m4a",
    });
    expect(expired).toEqual({ ok: false, error: "Download failed with status: 403 Forbidden" });
    expect(statSync(target).size).toBe(3_000_000);
  });

  it("exports from a page: its own PDFs zipped where the dialog chose, and its audio saved", async () => {
    const audio = `${fakes.origin}/storage/recordings/page-export.m4a?size=200000&X-Amz-Signature=secret`;
    await app.page.execute(
      "window.location.hash = arguments[0];",
      `#/test/exports?audio=${encodeURIComponent(audio)}`,
    );
    await waitFor(
      () =>
        app.page.execute<boolean>(
          `const button = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Export recording");
           button?.click();
           return !!button;`,
        ),
      "the export page",
    );
    const outcome = JSON.parse(
      await waitFor(
        () =>
          app.page.execute<string | null>(
            "return document.querySelector('[data-testid=export-outcome]')?.textContent ?? null",
          ),
        "the export",
        60_000,
      ),
    ) as { zip?: string; audio?: string; error?: string };
    const savedAudio = join(home, "Desktop", "Weekly sync.m4a");
    expect(outcome).toEqual({ zip: chosen, audio: savedAudio });
    saveScreenshot("exports-page-window", await app.page.screenshot());

    execFileSync("unzip", ["-tq", chosen]);
    const folder = "1_weekly-sync_rec-ex";
    for (const name of ["summary", "action-items", "transcription"]) {
      const pdf = join(home, `page-${name}.pdf`);
      execFileSync("sh", ["-c", `unzip -p "$0" "$1" > "$2"`, chosen, `${folder}/${name}.pdf`, pdf]);
      const fonts = execFileSync("pdffonts", [pdf], { encoding: "utf8" });
      expect(fonts).toContain("Inter");
      expect(fonts).not.toContain("Helvetica");
      execFileSync("pdftoppm", [
        "-png",
        "-r",
        "60",
        pdf,
        join(screenshotDir, `exports-page-${name}`),
      ]);
    }
    const text = execFileSync(
      "sh",
      ["-c", `unzip -p "$0" "$1" | pdftotext - -`, chosen, `${folder}/transcription.pdf`],
      { encoding: "utf8" },
    );
    expect(text).toContain("Jürgen");
    expect(text).toContain("今日の議題は三つです。");
    expect(statSync(savedAudio).size).toBe(200_000);
  });
});
