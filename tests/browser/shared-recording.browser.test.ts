import type { Server } from "node:http";
import { chromium, type Browser, type Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { serveDirectory } from "./static-server";

// Served without a Content-Security-Policy: only the page's own sanitising keeps the hostile
// fixture inert here.
const CHROMIUM_ARGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--no-first-run",
];
const TABS = ["Summary", "Actions", "Mind Map", "Transcript"];

interface ShareState {
  referers: Array<{ path: string; referer: string | null }>;
}

let fakes: Fakes;
let site: { origin: string; server: Server };
let browser: Browser;
let page: Page;

const shareState = async () =>
  (await (await fetch(`${fakes.origin}/__share`)).json()) as ShareState;
const flag = () => page.evaluate(() => (window as { __xssFlag?: unknown }).__xssFlag);
const storedChats = () =>
  page.evaluate(() =>
    Object.keys(localStorage).filter((key) => key.startsWith("murvel_ephemeral_chat_")),
  );

async function openShared(path: string) {
  await page.goto(`${site.origin}${path}`);
  await page.getByTestId("shared-recording").waitFor();
}

async function visitEveryTab() {
  for (const tab of TABS) {
    await page.getByRole("tab", { name: tab }).click();
    await page.waitForTimeout(150);
  }
}

beforeAll(async () => {
  fakes = await startFakes(inject("fakesPort"));
  site = await serveDirectory(inject("distDir"));
  browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: CHROMIUM_ARGS });
});

afterAll(async () => {
  await browser?.close();
  site?.server.close();
  await fakes?.stop();
});

beforeEach(async () => {
  await fakes.reset();
  page = await (await browser.newContext()).newPage();
});

describe("a shared recording in a browser", () => {
  it("keeps every owner-written string inert and draws only an https picture", async () => {
    const drawn: Record<string, boolean> = {};
    for (const kind of ["https", "http", "javascript", "data"]) {
      await openShared(`/app/share/xss-${kind}`);
      await visitEveryTab();
      drawn[kind] = (await page.getByTestId("owner-picture").count()) > 0;
      if (kind === "https") {
        expect(await page.getByTestId("owner-picture").getAttribute("referrerpolicy")).toBe(
          "no-referrer",
        );
      }
      expect(await page.getByRole("heading", { level: 1 }).innerText()).toContain(
        '<img src=x onerror="window.__xssFlag=1">',
      );
    }
    expect(drawn).toEqual({ https: true, http: false, javascript: false, data: false });
    expect(await flag()).toBeUndefined();
    expect(await fakes.canaryHits()).toEqual([]);
  });

  it("sends no Referer from a token page, and keeps it out of search", async () => {
    await openShared("/shared/recording?token=xss-https-token");
    await visitEveryTab();
    const robots = await page.evaluate(() =>
      ["robots", "googlebot"].map(
        (name) => document.querySelector(`meta[name="${name}"]`)?.getAttribute("content") ?? null,
      ),
    );
    expect(robots).toEqual(["noindex, nofollow", "noindex, nofollow"]);
    const { referers } = await shareState();
    expect(referers.map((r) => r.path)).toContain("/api/v1/share/shared/recording");
    expect(referers.filter((r) => r.referer !== null)).toEqual([]);
    expect(await flag()).toBeUndefined();
  });

  it("leads a short link to its page and shows why a link does not open", async () => {
    await page.goto(`${site.origin}/s/xss-https`);
    await page.getByTestId("shared-recording").waitFor();
    expect(new URL(page.url()).pathname).toBe("/app/share/xss-https");

    await fetch(`${fakes.origin}/__share/revoke`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ code: "xss-http" }),
    });
    await fakes.script("GET /api/v1/share/s/xss-data", [{ status: 410, body: {} }]);
    for (const [code, title] of [
      ["xss-http", "Invalid Share Link"],
      ["no-such-link", "Recording Not Found"],
      ["xss-data", "Share Link Expired"],
    ]) {
      await page.goto(`${site.origin}/app/share/${code}`);
      await page.getByRole("heading", { name: title }).waitFor();
    }
  });

  it("streams the chat, keeps it across a reload, and forgets it when the link ends", async () => {
    await openShared("/app/share/xss-javascript");
    await page.getByRole("textbox", { name: "Message input" }).click();
    const panel = page.getByTestId("shared-chat");
    await panel.getByRole("textbox", { name: "Message input" }).fill("What was agreed?");
    await panel.getByRole("textbox", { name: "Message input" }).press("Enter");
    await panel.getByText("the team agreed on the plan (0 earlier messages).").waitFor();

    await page.reload();
    await page.getByTestId("shared-recording").waitFor();
    await page.getByRole("textbox", { name: "Message input" }).click();
    await panel.getByText("the team agreed on the plan (0 earlier messages).").waitFor();
    await panel.getByRole("textbox", { name: "Message input" }).fill("And then?");
    await panel.getByRole("textbox", { name: "Message input" }).press("Enter");
    await panel.getByText("the team agreed on the plan (2 earlier messages).").waitFor();
    expect(await storedChats()).toEqual(["murvel_ephemeral_chat_xss-javascript_rp-share-xss"]);

    await fetch(`${fakes.origin}/__share/revoke`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ code: "xss-javascript" }),
    });
    await page.reload();
    await page.getByRole("heading", { name: "Invalid Share Link" }).waitFor();
    expect(await storedChats()).toEqual([]);
  });
});
