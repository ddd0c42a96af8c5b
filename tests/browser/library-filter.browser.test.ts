import type { Server } from "node:http";
import { chromium, type Browser, type Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { serveDirectory } from "./static-server";

const CHROMIUM_ARGS = ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run"];

let fakes: Fakes;
let site: { origin: string; server: Server };
let browser: Browser;
let page: Page;

beforeAll(async () => {
  fakes = await startFakes(inject("fakesPort"));
  site = await serveDirectory(inject("distDir"));
  browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: CHROMIUM_ARGS });
  await fakes.seedLibrary({ count: 30, days: 1, tags: 3, members: 0 });
  const context = await browser.newContext();
  await context.addInitScript(() => localStorage.setItem("hasCompletedOnboarding", "true"));
  page = await context.newPage();
  await page.goto(`${site.origin}/login`);
  await page.getByRole("button", { name: "Via Email" }).click();
  await page.getByRole("textbox", { name: "Email address" }).fill("filter@example.com");
  await page.getByRole("button", { name: "Send Code" }).click();
  await page.getByRole("heading", { name: "Enter OTP" }).waitFor();
  await page.getByRole("textbox", { name: "Digit 1" }).fill(await fakes.code("filter@example.com"));
  await page.waitForURL(/\/app$/);
});

afterAll(async () => {
  await browser?.close();
  site?.server.close();
  await fakes?.stop();
});

describe("the library filter between title bar and page", () => {
  it("a label and a day chosen in the popover show as chips; removing a chip updates the badge", async () => {
    await page.locator("[data-recording-id]").first().waitFor();
    const localDay = (at: Date) =>
      `${at.getFullYear()}-${String(at.getMonth() + 1).padStart(2, "0")}-${String(at.getDate()).padStart(2, "0")}`;
    const day = localDay(new Date());
    const library = (await fakes.library()).recordings;
    const label = library.find((r) => localDay(new Date(r.recordingAt)) === day && r.tags[0])!
      .tags[0]!.name;
    const expected = library
      .filter(
        (r) => r.tags.some((t) => t.name === label) && localDay(new Date(r.recordingAt)) === day,
      )
      .map((r) => r.id);
    const bar = page.getByRole("banner");
    const filterButton = bar.getByRole("button", { name: /^Filter/ });
    const badge = filterButton.getByTestId("filter-badge");
    const chips = page.getByTestId("filter-chips");

    await filterButton.click();
    const popover = page.getByRole("dialog", { name: "Filter recordings" });
    await popover.getByRole("button", { name: "Label" }).click();
    await popover.getByRole("menuitemcheckbox", { name: label }).click();
    await expect.poll(() => badge.textContent()).toBe("1");
    await expect.poll(() => chips.textContent()).toContain(label);

    await page.keyboard.press("Escape");
    await popover.getByRole("button", { name: "Date" }).click();
    await popover.locator(`[data-date="${day}"]`).click();
    await expect.poll(() => badge.textContent()).toBe("2");
    await page.getByRole("heading", { name: "Murvel" }).click();
    await expect.poll(() => popover.count()).toBe(0);

    await expect
      .poll(() =>
        page
          .locator("[data-recording-id]")
          .evaluateAll((rows) => rows.map((row) => (row as HTMLElement).dataset.recordingId)),
      )
      .toEqual(expected);

    await chips.getByRole("button", { name: new RegExp(`^Remove ${label}`) }).click();
    await expect.poll(() => badge.textContent()).toBe("1");
    await chips.getByRole("button", { name: "Remove date" }).click();
    await expect.poll(() => badge.count()).toBe(0);
    await expect.poll(() => chips.count()).toBe(0);
  });
});
