import type { Server } from "node:http";
import { chromium, type Browser, type Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, inject, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { serveDirectory } from "./static-server";

const CHROMIUM_ARGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--no-first-run",
];

let fakes: Fakes;
let site: { origin: string; server: Server };
let browser: Browser;
let page: Page;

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
  const context = await browser.newContext();
  page = await context.newPage();
});

async function signInByEmail(email: string): Promise<void> {
  await page.goto(`${site.origin}/login`);
  await page.getByRole("button", { name: "Via Email" }).click();
  await page.getByRole("textbox", { name: "Email address" }).fill(email);
  await page.getByRole("button", { name: "Send Code" }).click();
  await page.getByRole("heading", { name: "Enter OTP" }).waitFor();
  await page.getByRole("textbox", { name: "Digit 1" }).fill(await fakes.code(email.toLowerCase()));
}

describe("e-mail sign-in in a browser", () => {
  it("reaches the app with the code the stand-in printed", async () => {
    await signInByEmail("Ann@Example.com");
    await page.waitForURL(/\/(app|onboarding)$/);
    await page
      .getByRole("navigation", { name: "Main" })
      .getByText("Ann", { exact: true })
      .waitFor();
    expect(fakes.output()).toMatch(/Sign-in code for ann@example\.com: \d{6}/);
  });

  it("a 401 is answered by one token refresh and one repeat", async () => {
    await fakes.script("GET /api/v1/users/current/profile", [{ status: 401 }]);
    await signInByEmail("bob@example.com");
    await page.waitForURL(/\/app$/);
    await page
      .getByRole("navigation", { name: "Main" })
      .getByText("Bob", { exact: true })
      .waitFor();

    const requests = await fakes.requests();
    const profile = requests.filter((r) => r.path === "/api/v1/users/current/profile");
    expect(profile).toHaveLength(2);
    const [first, repeat] = profile.map((r) => r.authorization);
    expect(first).toMatch(/^Bearer ey/);
    expect(repeat).toMatch(/^Bearer ey/);
    expect(repeat).not.toBe(first);
    const order = requests.map((r) => r.path);
    const refresh = order.indexOf("/securetoken.googleapis.com/v1/token");
    expect(refresh).toBeGreaterThan(order.indexOf("/api/v1/users/current/profile"));
    expect(refresh).toBeLessThan(order.lastIndexOf("/api/v1/users/current/profile"));
  });

  it("a wrong code keeps the user on the login page with the server's text", async () => {
    await page.goto(`${site.origin}/login`);
    await page.getByRole("button", { name: "Via Email" }).click();
    await page.getByRole("textbox", { name: "Email address" }).fill("cy@example.com");
    await page.getByRole("button", { name: "Send Code" }).click();
    const code = await fakes.code("cy@example.com");
    const wrong = code === "000000" ? "111111" : "000000";
    await page.getByRole("textbox", { name: "Digit 1" }).fill(wrong);
    await page.getByRole("alert").filter({ hasText: "Invalid verification code" }).waitFor();
    expect(page.url()).toMatch(/\/login$/);
  });
});
