import type { Server } from "node:http";
import { chromium, type Browser, type Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { serveDirectory } from "./static-server";

const CHROMIUM_ARGS = ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run"];
const ID = "rp-transcript";

let fakes: Fakes;
let site: { origin: string; server: Server };
let browser: Browser;
let page: Page;

const storedTexts = async () =>
  (
    (await (await fetch(`${fakes.origin}/__recording-details/${ID}`)).json()) as {
      transcription: { transcription: { segments: { text: string; speakerLabel: string }[] } };
    }
  ).transcription.transcription.segments.map((s) => [s.text, s.speakerLabel]);

async function waitForStored(check: (texts: string[][]) => boolean) {
  for (let i = 0; i < 150; i += 1) {
    if (check(await storedTexts())) return;
    await new Promise((done) => setTimeout(done, 200));
  }
  throw new Error(`the stand-in never held it: ${JSON.stringify(await storedTexts())}`);
}

beforeAll(async () => {
  fakes = await startFakes(inject("fakesPort"));
  site = await serveDirectory(inject("distDir"));
  browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: CHROMIUM_ARGS });
  await fakes.reset();
  await fetch(`${fakes.origin}/__recording-details/reset`, { method: "POST" });
  page = await (await browser.newContext()).newPage();
  await page.goto(`${site.origin}/login`);
  await page.getByRole("button", { name: "Via Email" }).click();
  await page.getByRole("textbox", { name: "Email address" }).fill("tess@example.com");
  await page.getByRole("button", { name: "Send Code" }).click();
  await page.getByRole("heading", { name: "Enter OTP" }).waitFor();
  await page.getByRole("textbox", { name: "Digit 1" }).fill(await fakes.code("tess@example.com"));
  await page.waitForURL(/\/app$/);
  // Inside the app, so the session and the onboarding flag read at start stay as they are.
  await page.evaluate((path) => {
    history.pushState({}, "", path);
    dispatchEvent(new PopStateEvent("popstate"));
  }, `/app/recordings/${ID}`);
  await page.getByRole("tab", { name: "Transcript" }).click();
  await page.getByTestId("transcript-view").waitFor();
});

afterAll(async () => {
  await browser?.close();
  site?.server.close();
  await fakes?.stop();
});

describe("editing a transcript in Chromium", () => {
  it("splits at a real caret, and around a real selection", async () => {
    // C, "Let us plan the next release together.", is the server's segment 3.
    const c = page.locator('[data-segment-text="3"]');
    await c.click();
    await page.keyboard.press("Home");
    for (let i = 0; i < "Let us plan".length; i += 1) await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Enter");
    await waitForStored((texts) => texts[4]?.[0] === "the next release together.");
    expect((await storedTexts())[3]).toEqual(["Let us plan", "SPEAKER_00"]);

    // "numbers look" of B, "The numbers look good this quarter.", the server's segment 2.
    const b = page.locator('[data-segment-text="2"]');
    await b.click();
    await page.keyboard.press("Home");
    for (let i = 0; i < "The ".length; i += 1) await page.keyboard.press("ArrowRight");
    for (let i = 0; i < "numbers look".length; i += 1)
      await page.keyboard.press("Shift+ArrowRight");
    await page.getByRole("button", { name: "Split segment" }).click();
    await waitForStored((texts) => texts.length === 9);
    expect((await storedTexts()).slice(1, 5)).toEqual([
      ["", "SPEAKER_01"],
      ["The", "SPEAKER_01"],
      ["numbers look", "UNKNOWN"],
      ["good this quarter.", "SPEAKER_01"],
    ]);
  });

  it("pasting HTML inserts its text only", async () => {
    const a = page.locator('[data-segment-text="0"]');
    await a.click();
    await page.keyboard.press("End");
    await a.evaluate((element) => {
      const data = new DataTransfer();
      data.setData("text/html", '<b>bold</b><img src="x" onerror="window.__pasted = 1">');
      data.setData("text/plain", " bold");
      element.dispatchEvent(
        new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }),
      );
    });
    expect(await a.evaluate((element) => element.innerHTML)).toBe(
      "Welcome everyone to the review. bold",
    );
    await page.getByText("Copy All").click();
    await waitForStored((texts) => texts[0]?.[0] === "Welcome everyone to the review. bold");
    expect(await page.evaluate(() => (window as { __pasted?: number }).__pasted)).toBeUndefined();
  });
});
