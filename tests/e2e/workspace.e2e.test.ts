import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import type { Server } from "node:http";
import { chromium } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { serveDirectory } from "../browser/static-server";
import { startFakes, type Fakes } from "../fakes/launch";
import { launch, saveScreenshot, waitFor } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import { signInWithGoogle } from "./harness/sign-in";

const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const SLOW = 30_000;
const SECRET_PREFIX = "mk_live_";

// The workspace pages over the stand-ins, in one app start: integrations and their callback
// links, API keys, webhooks, the recycle bin, the team and the actions view. Each check uses
// data of its own, so their order does not matter.
describe("workspace pages", () => {
  let fakes: Fakes;
  let app: RunningApp;
  let web: { origin: string; server: Server };

  const page = () => app.page;
  const execute = <T>(script: string, ...args: unknown[]) => page().execute<T>(script, ...args);
  const text = () => execute<string>("return document.body.innerText");
  const shows = (fragment: string) =>
    waitFor(async () => (await text()).includes(fragment), `"${fragment}"`, SLOW);
  const go = (hash: string) => execute(`location.hash = arguments[0]`, hash);
  const click = (label: string, within = "document") =>
    execute(
      `const root = ${within};
       const b = [...root.querySelectorAll("button, [role=menuitem]")].find((b) => b.textContent.trim() === arguments[0] || b.getAttribute("aria-label") === arguments[0]);
       if (!b) throw new Error("no button " + arguments[0]);
       b.click();`,
      label,
    );
  const type = async (css: string, value: string) => {
    const element = await page().findElement(css);
    await page().sendKeys(element, value);
  };
  const stand = async (method: string, path: string, body?: unknown) => {
    const response = await fetch(`${fakes.origin}${path}`, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    return response.json() as Promise<Record<string, unknown[]>>;
  };
  const shot = async (name: string) => saveScreenshot(name, await page().screenshot());

  /** The link the callback page opens, after Chromium has followed `address` to it. */
  async function handedOverLink(address: string): Promise<URL> {
    const browser = await chromium.launch({
      executablePath: "/usr/bin/chromium",
      args: ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run"],
    });
    try {
      const tab = await browser.newPage();
      const handed = tab.waitForRequest((request) => request.url().startsWith("murvel:"), {
        timeout: SLOW,
      });
      await tab.goto(address);
      const link = new URL((await handed).url());
      expect(new URL(tab.url()).pathname).toBe("/oauth/callback");
      await tab
        .getByRole("heading", { name: "Authorization successful" })
        .waitFor({ timeout: SLOW });
      saveScreenshot("integration-callback-chromium", await tab.screenshot());
      return link;
    } finally {
      await browser.close();
    }
  }

  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    web = await serveDirectory(resolve("frontend/dist"));
    await stand("PUT", "/__integrations", { redirectUri: `${web.origin}/oauth/callback` });
    await stand("PUT", "/__recycle-bin", {
      items: [1, 2].map((n) => ({
        id: `bin-${n}`,
        original_id: `gone-${n}`,
        name: `Binned meeting ${n}`,
        deleted_at: new Date().toISOString(),
        duration: 65,
        days_remaining: 20,
      })),
    });
    await stand("PUT", "/__action-items", {
      groups: [
        {
          id: "g1",
          subtasks: [
            {
              id: "act-1",
              title: "Send the Q3 plan",
              actionType: "create_reminder",
              createdAt: new Date().toISOString(),
              status: "TODO",
              metadata: { payload: { reminder: { title: "Send the Q3 plan" } } },
            },
            {
              id: "act-2",
              title: "Ping Ana about the budget",
              actionType: "send_message",
              createdAt: new Date().toISOString(),
              status: "TODO",
              metadata: { payload: { message: { body: "Budget numbers, please" } } },
            },
          ],
        },
      ],
    });
    app = await startApp({ MURVEL_API_BASE_URL: fakes.origin });
    await signInWithGoogle(page(), app.profile, fakes);
    await execute(
      `localStorage.setItem("hasCompletedOnboarding", "true"); location.hash = "#/app";`,
    );
  }, 120_000);

  // An organisation makes the main page an admin's view, so only the team check joins one,
  // and the page starts again to forget the organisation it knew.
  async function joinOrganization() {
    await stand("PUT", "/__organization", {
      organization: { id: "org-1", name: "Acme", role: "owner" },
      members: [
        {
          id: "m1",
          userId: "owner-1",
          email: "owner@acme.io",
          displayName: "Olga",
          role: "owner",
          recordingCount: 4,
        },
        { id: "m2", userId: "bob-1", email: "bob@acme.io", displayName: "Bob", role: "member" },
      ],
      invites: [],
    });
    await execute(`localStorage.removeItem("murvel-org-current-cache"); location.reload();`);
    await waitFor(
      () => execute<boolean>("return document.readyState === 'complete' && !!window.__SHELL__"),
      "the reloaded page",
      SLOW,
    );
  }

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
    web?.server.close();
  });

  it("connects Todoist only with the callback link of the flow it started", async () => {
    await go("#/app/settings/integrations");
    await shows("Task Management");
    await waitFor(
      () => execute<boolean>(`return !document.querySelector('[aria-busy="true"]')`),
      "the statuses",
      SLOW,
    );
    await shot("settings-integrations");
    const opened = () => readFileSync(app.profile.openerLog, "utf8");
    const before = (() => {
      try {
        return opened();
      } catch {
        return "";
      }
    })();
    await execute(`document.querySelector('section[aria-label="Todoist"] button').click()`);
    const authorize = await waitFor(
      () => {
        try {
          return opened()
            .slice(before.length)
            .split("\n")
            .find((line) => line.includes("/integrations-provider/todoist/authorize"));
        } catch {
          return undefined;
        }
      },
      "the authorise address to be opened",
      SLOW,
    );
    const issued = new URL(authorize).searchParams.get("state")!;
    expect(issued).toBeTruthy();

    for (const link of [
      "murvel://integration-callback?code=forged&state=someone-elses",
      "murvel://integration-callback?code=forged",
    ]) {
      expect(await launch(app.profile, [link]).exited).toBe(0);
      await shows("This connection was not started here");
    }
    expect((await stand("GET", "/__integrations")).exchanges).toEqual([]);

    // A browser follows the authorise address: the provider's page sends it back to the
    // callback page with a code, and that page hands the app's link over.
    const handOver = await handedOverLink(authorize);
    expect(handOver.href.split("?")[0]).toBe("murvel://integration-callback");
    expect(handOver.searchParams.get("state")).toBe(issued);
    expect(handOver.searchParams.get("code")).toMatch(/^code-/);
    expect(await launch(app.profile, [handOver.href]).exited).toBe(0);
    await waitFor(
      async () => (await text()).includes("Connected"),
      "the Todoist card to read Connected",
      SLOW,
    );
    const exchanges = (await stand("GET", "/__integrations")).exchanges as Array<
      Record<string, string>
    >;
    expect(exchanges).toHaveLength(1);
    expect(exchanges[0]).toMatchObject({ provider: "todoist", state: issued });

    // The export flags were refreshed by the connect: the card offers Todoist at once. The
    // review card sits beside the list once the list's column is 1016 px or wider.
    expect(
      await page().invoke("plugin:window|set_size", { label: "main", width: 1500, height: 900 }),
    ).toMatchObject({ ok: true });
    await go("#/app/tasks");
    await shows("Ping Ana about the budget");
    await waitFor(
      () =>
        execute<boolean>(
          `return document.querySelector('[data-testid="action-items-list"]').parentElement.getBoundingClientRect().width >= 1016`,
        ),
      "a column wide enough for the side card",
      SLOW,
    );
    await execute(`document.querySelector('[data-action-id="act-2"] button').click()`);
    await waitFor(
      () =>
        execute<boolean>(
          `const card = document.querySelector('aside[aria-label="Review"]');
           return !!card && card.parentElement.getBoundingClientRect().width === 400`,
        ),
      "the review card open beside the list",
      SLOW,
    );
    await waitFor(
      () =>
        execute<boolean>(
          `return [...document.querySelectorAll("[aria-label=Review] button")].some((b) => b.textContent.trim() === "Todoist")`,
        ),
      "Todoist on the card",
      SLOW,
    );
    await shot("actions-view-side");
    await click("Todoist", `document.querySelector("[aria-label=Review]")`);
    await waitFor(
      async () => (await stand("GET", "/__integrations")).exports?.length === 1,
      "the export",
      SLOW,
    );
    await waitFor(
      async () =>
        (await fakes.requests()).some((r) => r.method === "PATCH" && r.path.includes("act-2")) ||
        (await fakes.requests()).some((r) => r.path.includes("act-2") && r.method !== "GET"),
      "the exported item to be completed",
      SLOW,
    );
    await execute(`document.querySelector('[data-testid="main-content"]').style.width = "800px"`);
    await execute(`document.querySelector('[data-action-id="act-1"] button').click()`);
    await waitFor(
      () =>
        execute<boolean>(`return !!document.querySelector('[role=dialog][aria-label="Review"]')`),
      "the modal review card",
      SLOW,
    );
    await shot("actions-view-modal");
    await execute(`document.querySelector('[data-testid="main-content"]').style.width = ""`);
    expect(
      await page().invoke("plugin:window|set_size", { label: "main", width: 1186, height: 800 }),
    ).toMatchObject({ ok: true });
  });

  it("shows a created API key once and keeps it out of the page, logs and files afterwards", async () => {
    await go("#/app/settings/api-keys");
    await shows("No API keys yet");
    await click("Create Key");
    await type("[role=dialog] input", "CI key");
    await execute(`document.querySelector('[role=dialog] button[type=submit]').click()`);
    const key = await waitFor(
      () =>
        execute<string | null>(
          `return document.querySelector('[data-testid="created-api-key"]')?.textContent ?? null`,
        ),
      "the created key",
      SLOW,
    );
    expect(key.startsWith(SECRET_PREFIX) || key.length > 20).toBe(true);
    await shot("settings-api-keys-created");
    await click("Copy key");
    await waitFor(
      async () => {
        const answer = await page().invoke("plugin:clipboard-manager|read_text");
        return answer.ok && answer.value === key;
      },
      "the key on the clipboard",
      SLOW,
    );
    await click("Done");
    await shows("CI key");
    await shot("settings-api-keys");
    expect(
      await execute<boolean>(
        `return document.documentElement.outerHTML.includes(arguments[0])`,
        key,
      ),
    ).toBe(false);
    expect(
      await execute<boolean>(
        `return JSON.stringify({ ...localStorage }).includes(arguments[0]) || JSON.stringify({ ...sessionStorage }).includes(arguments[0])`,
        key,
      ),
    ).toBe(false);
    expect(JSON.stringify(await fakes.analyticsEvents())).not.toContain(key);
    const files: string[] = [];
    const walk = (dir: string) => {
      for (const name of readdirSync(dir)) {
        const path = join(dir, name);
        const kind = statSync(path);
        if (kind.isDirectory()) walk(path);
        else if (kind.isFile()) files.push(path);
      }
    };
    walk(app.profile.root);
    const holding = files.filter((path) => readFileSync(path).includes(key));
    expect(holding).toEqual([]);
  });

  it("sends no webhook for http and shows the backend's warning for https", async () => {
    await go("#/app/settings/webhooks");
    await shows("No webhooks configured");
    await click("Add Webhook");
    await type("[role=dialog] input", "http://hooks.example.com/in");
    await execute(`document.querySelector('[role=dialog] button[type=submit]').click()`);
    await shows("Webhook URL must use https://");
    expect(
      (await fakes.requests()).some(
        (r) => r.method === "POST" && r.path === "/api/v1/integrations/webhooks",
      ),
    ).toBe(false);
    await stand("PUT", "/__developer", {
      webhookWarning: "The endpoint did not answer the test call",
    });
    await page().clear(await page().findElement("[role=dialog] input"));
    await type("[role=dialog] input", "https://hooks.example.com/in");
    await execute(`document.querySelector('[role=dialog] button[type=submit]').click()`);
    const alert = await waitFor(
      () =>
        page()
          .alertText()
          .catch(() => null),
      "the warning alert",
      SLOW,
    );
    expect(alert).toBe("The endpoint did not answer the test call");
    await page().acceptAlert();
    await shows("https://hooks.example.com/in");
    await shot("settings-webhooks");
  });

  it("restores a binned recording into the library and puts back a row whose delete failed", async () => {
    await go("#/app/settings/trash");
    await shows("Binned meeting 1");
    await shot("settings-storage");
    await execute(
      `[...document.querySelectorAll("li")].find((li) => li.textContent.includes("Binned meeting 1")).querySelector('[aria-label="Restore"]').click()`,
    );
    await waitFor(
      async () => !(await text()).includes("Binned meeting 1"),
      "the restored row to leave",
      SLOW,
    );
    await go("#/app");
    await shows("Binned meeting 1");

    await go("#/app/settings/trash");
    await shows("Binned meeting 2");
    await fakes.script("DELETE /api/v1/recycle-bin/bin-2", [
      { status: 500, body: { error: "boom" } },
    ]);
    await execute(
      `[...document.querySelectorAll("li")].find((li) => li.textContent.includes("Binned meeting 2")).querySelector('[aria-label="Delete permanently"]').click()`,
    );
    await execute(
      `[...document.querySelectorAll("[role=alertdialog] button")].find((b) => b.textContent.trim() !== "Cancel").click()`,
    );
    await shows("Failed to delete recording");
    expect(await text()).toContain("Binned meeting 2");
  });

  it("keeps a removed member gone when the team page is opened again", async () => {
    await joinOrganization();
    await go("#/app/settings/organization");
    await shows("Manage Members");
    await shows("Bob");
    await shot("settings-team");
    await execute(
      `[...document.querySelectorAll('[data-testid="member-row"]')].find((r) => r.textContent.includes("Bob")).querySelector("td:last-child button").click()`,
    );
    await shows("Member removed");
    await go("#/app/settings");
    await shows("Overview");
    await go("#/app/settings/organization");
    await shows("Manage Members");
    expect(await text()).not.toContain("bob@acme.io");
  });

  it("shows every settings section", async () => {
    for (const [section, marker] of [
      ["", "Overview"],
      ["summary", "Summary Theme"],
      ["speakers", "Speakers"],
      ["support", "Support & Community"],
      ["developers", "API Documentation"],
    ] as const) {
      await go(`#/app/settings${section ? `/${section}` : ""}`);
      await shows(marker);
      await shot(`settings-${section || "overview"}`);
    }
    await go("#/app/settings/summary");
    await shows("Summary Theme");
    await execute(
      `[...document.querySelectorAll("button")].find((b) => b.textContent.startsWith("Summary Theme")).click()`,
    );
    await shows("Create new template");
    await click("Create new template");
    await shows("Add section");
    await shot("settings-summary-editor");
  });
});
