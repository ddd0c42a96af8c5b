import { mkdirSync, writeFileSync } from "node:fs";
import type { Server } from "node:http";
import { resolve } from "node:path";
import { chromium, type Browser, type Page } from "playwright-core";
import { build } from "vite";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { serveDirectory } from "./static-server";

const PAGE_DIR = resolve("build/date-picker-page");
const SCREENSHOTS = resolve("build/test/screenshots");

let browser: Browser;
let site: { origin: string; server: Server };
let page: Page;

beforeAll(async () => {
  await build({ configFile: resolve("tests/webkit/date-picker-page/vite.config.ts") });
  site = await serveDirectory(PAGE_DIR);
  browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run"],
  });
  page = await browser.newPage({ viewport: { width: 900, height: 700 } });
  await page.goto(`${site.origin}/index.html`);
});

afterAll(async () => {
  await browser?.close();
  site?.server.close();
});

describe("the date picker's popover in Chromium", () => {
  it.each([
    ["top", "below"],
    ["bottom", "above"],
  ])("opens %s of the window %s its trigger, inside the window", async (where, side) => {
    const trigger = page.getByTestId(where).getByRole("button", { name: /Feb 10/ });
    await trigger.click();
    const popover = page.getByRole("dialog", { name: "Pick date and time" });
    await expect.poll(() => popover.getAttribute("data-placement")).toBe(side);
    const box = (await popover.boundingBox())!;
    const anchor = (await trigger.boundingBox())!;
    if (side === "below") expect(box.y).toBeGreaterThanOrEqual(anchor.y + anchor.height + 7);
    else expect(box.y + box.height).toBeLessThanOrEqual(anchor.y - 7);
    expect(box.y).toBeGreaterThanOrEqual(8);
    expect(box.y + box.height).toBeLessThanOrEqual(700 - 8);
    expect(box.width).toBe(340);
    if (where === "bottom") {
      mkdirSync(SCREENSHOTS, { recursive: true });
      writeFileSync(resolve(SCREENSHOTS, "date-time-picker.png"), await page.screenshot());
    }
    // A press outside closes it.
    await page.mouse.click(850, 350);
    await expect.poll(() => popover.count()).toBe(0);
  });
});
