import { readFile } from "node:fs/promises";
import type { Server } from "node:http";
import { chromium, type Browser, type Download, type Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { serveDirectory } from "./static-server";

const CHROMIUM_ARGS = ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run"];

let fakes: Fakes;
let site: { origin: string; server: Server };
let browser: Browser;
let page: Page;
let title: string;

declare global {
  interface Window {
    __blobTypes: string[];
  }
}

beforeAll(async () => {
  fakes = await startFakes(inject("fakesPort"));
  site = await serveDirectory(inject("distDir"));
  browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: CHROMIUM_ARGS });
  await fakes.seedLibrary({ count: 2, days: 1, tags: 0, members: 0 });
  title = (await fakes.library()).recordings[0]!.title;
  const context = await browser.newContext({ acceptDownloads: true });
  await context.addInitScript(() => {
    localStorage.setItem("hasCompletedOnboarding", "true");
    // The type each downloaded file was given, in the order the files were made.
    window.__blobTypes = [];
    const create = URL.createObjectURL.bind(URL);
    URL.createObjectURL = (object: Blob | MediaSource) => {
      if (object instanceof Blob) window.__blobTypes.push(object.type);
      return create(object);
    };
  });
  page = await context.newPage();
  await page.goto(`${site.origin}/login`);
  await page.getByRole("button", { name: "Via Email" }).click();
  await page.getByRole("textbox", { name: "Email address" }).fill("downloads@example.com");
  await page.getByRole("button", { name: "Send Code" }).click();
  await page.getByRole("heading", { name: "Enter OTP" }).waitFor();
  await page
    .getByRole("textbox", { name: "Digit 1" })
    .fill(await fakes.code("downloads@example.com"));
  await page.waitForURL(/\/app$/);
  await page.locator('[data-recording-id="rec-00001"]').click();
  await page.getByTestId("recording-page").waitFor();
});

afterAll(async () => {
  await browser?.close();
  site?.server.close();
  await fakes?.stop();
});

// Without the desktop shell there is no archive: each chosen document downloads as its own file.
describe("the recording page's notes download in a browser", () => {
  it.each([
    ["pdf", "application/pdf", "%PDF-"],
    ["md", "text/markdown", ""],
    ["docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "PK"],
  ])("downloads the %s parts one by one, named and typed", async (format, type, head) => {
    const slug = title.toLowerCase().replace(/[^a-z0-9]+/g, "-");
    const downloads: Download[] = [];
    page.on("download", (download) => downloads.push(download));
    await page.evaluate(() => (window.__blobTypes = []));

    await page.getByRole("button", { name: "Recording options" }).click();
    await page.getByRole("menuitem", { name: "Download Conversation" }).click();
    const dialog = page.getByRole("dialog", { name: "Download Conversation" });
    await dialog.getByRole("button", { name: format, exact: true }).click();
    await dialog.getByRole("button", { name: "Download" }).click();

    await expect.poll(() => downloads.length, { timeout: 30_000 }).toBe(3);
    await page.getByText("Files downloaded to your browser's download folder").first().waitFor();
    page.removeAllListeners("download");
    expect(downloads.map((download) => download.suggestedFilename())).toEqual([
      `${slug}-summary.${format}`,
      `${slug}-action-items.${format}`,
      `${slug}-transcription.${format}`,
    ]);
    expect(await page.evaluate(() => window.__blobTypes)).toEqual([type, type, type]);
    // Binary formats by their signature; Markdown by the stand-in recording's own words.
    const words = ["One decision was made.", "Send the notes", "Agreed."];
    for (const [index, download] of downloads.entries()) {
      const bytes = await readFile((await download.path())!);
      const name = download.suggestedFilename();
      if (head) expect(bytes.subarray(0, head.length).toString(), name).toBe(head);
      else expect(bytes.toString(), name).toContain(words[index]);
    }
  });
});
