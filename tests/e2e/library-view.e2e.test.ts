import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { saveScreenshot, waitFor } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import { signInToMainPage } from "./harness/sign-in";

const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const DB = "sqlite:murvel.db";
const CONTROL = "\uE009";
const RELEASE = "\uE000";
const ENTER = "\uE007";

// The library view in the real app: day groups and paging over a 300-recording library, a
// filter that only page 2 can satisfy, the Ctrl+K palette and a new user's empty library.
// One app start serves every check.
describe("the library view", () => {
  let fakes: Fakes;
  let app: RunningApp;

  const page = () => app.page;
  const execute = <T>(script: string, ...args: unknown[]) => page().execute<T>(script, ...args);
  const text = () => execute<string>("return document.body.innerText");
  const rowIds = () =>
    execute<string[]>(
      `return [...document.querySelectorAll("[data-recording-id]")].map((r) => r.dataset.recordingId)`,
    );
  const listRequests = async () =>
    ((await fakes.requests()) as Array<{ method: string; path: string; query?: string }>).filter(
      (r) => r.method === "GET" && r.path === "/api/v1/recordings",
    );
  const click = (css: string, label?: string) =>
    execute(
      `const el = [...document.querySelectorAll(arguments[0])].find((e) => arguments[1] == null || e.textContent.trim() === arguments[1]);
       if (!el) throw new Error("nothing matches " + arguments[0] + " " + arguments[1]);
       el.click();`,
      css,
      label ?? null,
    );
  const frame = () =>
    execute(`await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 100)))`);

  async function reload() {
    await execute(`window.location.hash = "#/app"; window.location.reload();`);
    await waitFor(
      () => execute<boolean>("return document.readyState === 'complete' && !!window.__SHELL__"),
      "the reloaded page",
      30_000,
    );
  }

  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    await fakes.seedLibrary({
      count: 300,
      days: 20,
      tags: 4,
      members: 0,
      lateTag: { name: "Archive", from: 270 },
      listDelayMs: 300,
    });
    app = await startApp({ MURVEL_API_BASE_URL: fakes.origin });
    await signInToMainPage(page(), app.profile, fakes, 30_000);
    await waitFor(async () => (await rowIds()).length === 250, "page 1 of the library", 30_000);
  }, 120_000);

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
  });

  it("shows 300 recordings by day and loads page 2 on scroll", async () => {
    const groups = await execute<string[]>(
      `return [...document.querySelectorAll('[data-testid="day-group"] h3')].map((h) => h.textContent)`,
    );
    expect(groups.length).toBeGreaterThan(5);
    expect(new Set(groups).size).toBe(groups.length);
    expect(groups[0]).toMatch(/^(TODAY|[A-Z]+DAY), [A-Z]{3} \d{1,2}$/);
    saveScreenshot("library-300", await page().screenshot());
    expect((await listRequests()).some((r) => r.query?.includes("cursor=c250"))).toBe(false);

    // Scrolled to the end until page 2 shows, as a user would: rows still being laid out on a
    // busy machine can move the end after one scroll.
    await waitFor(
      async () => {
        await execute(
          `const box = document.querySelector('[data-testid="main-content"]'); box.scrollTop = box.scrollHeight;`,
        );
        return (await rowIds()).length === 300;
      },
      "page 2 after the scroll",
      60_000,
    );
    expect((await listRequests()).filter((r) => r.query?.includes("cursor=c250"))).toHaveLength(1);
  });

  it("finds a label only page 2 holds without a scroll", async () => {
    await reload();
    await waitFor(async () => (await rowIds()).length >= 250, "the library again", 30_000);
    // The reload starts from the cached first page; let its own first page settle.
    await waitFor(
      async () => (await listRequests()).filter((r) => !r.query?.includes("cursor")).length >= 2,
      "the first page again",
      30_000,
    );
    const before = (await listRequests()).length;
    await click("button", "Filter");
    await waitFor(async () => (await text()).includes("Label"), "the filter popover");
    await click('[role="dialog"] button', "Label");
    await waitFor(
      () => execute<boolean>(`return !!document.querySelector('[role="menuitemcheckbox"]')`),
      "the labels",
    );
    await click('[role="menuitemcheckbox"]', "Archive");
    await waitFor(
      async () => (await rowIds()).length === 30,
      "the 30 late recordings, fetched without a scroll",
      30_000,
    );
    const ids = await rowIds();
    expect(ids.every((id) => Number(id.slice(4)) >= 271)).toBe(true);
    expect(
      await execute<number>(
        `return document.querySelector('[data-testid="main-content"]').scrollTop`,
      ),
    ).toBe(0);
    const after = await listRequests();
    expect(after.slice(before).some((r) => r.query?.includes("cursor=c250"))).toBe(true);
    expect(await text()).not.toContain("No Results Found");
    expect(await text()).toContain("Archive");
    await frame();
    saveScreenshot("library-filter-popover", await page().screenshot());
    await click('[data-testid="filter-chips"] button', "Clear filters");
    await waitFor(async () => (await rowIds()).length === 300, "the whole library again");
  });

  it("Ctrl+K, a search and Enter open the recording", async () => {
    const target = (await fakes.library()).recordings.find((r) => r.id === "rec-00300")!;
    const search = await page().findElement('input[placeholder="Search Summaries"]');
    await page().sendKeys(search, `${CONTROL}k${RELEASE}`);
    await waitFor(
      () =>
        execute<boolean>(`return !!document.querySelector('[aria-label="Command palette"] input')`),
      "the palette",
    );
    const input = await page().findElement('[aria-label="Command palette"] input');
    await page().sendKeys(input, target.title);
    await waitFor(
      async () =>
        (
          await execute<string[]>(
            `return [...document.querySelectorAll("[data-palette-recording]")].map((r) => r.dataset.paletteRecording)`,
          )
        ).join() === "rec-00300",
      "the one match",
    );
    await frame();
    saveScreenshot("command-palette", await page().screenshot());
    await page().sendKeys(input, ENTER);
    await waitFor(
      async () => (await execute<string>("return location.hash")) === "#/app/recordings/rec-00300",
      "the recording page",
    );
  });

  it("on Ask, Ctrl+K searches the chats, older ones included, and Enter opens one", async () => {
    await execute(`location.hash = "#/app/ask"`);
    const search = await page().findElement("body");
    await page().sendKeys(search, `${CONTROL}k${RELEASE}`);
    await waitFor(
      () =>
        execute<boolean>(
          `return !!document.querySelector('[aria-label="Command palette"] input[placeholder="Search chats"]')`,
        ),
      "the palette's chats",
      30_000,
    );
    const input = await page().findElement('[aria-label="Command palette"] input');
    await page().sendKeys(input, "Chat 117:");
    await waitFor(
      async () =>
        (await execute<number>(
          `return document.querySelectorAll('[aria-label="Command palette"] [role="option"]').length`,
        )) === 1,
      "the one old chat, after loading further pages",
      30_000,
    );
    await page().sendKeys(input, ENTER);
    await waitFor(
      async () => (await execute<string>("return location.hash")) === "#/app/ask/c/ask-117",
      "the chat's address",
    );
  });

  it("a new user's library offers to record or import", async () => {
    await fakes.seedLibrary({ count: 0, tags: 0, members: 0 });
    const cleared = await page().invoke("plugin:sql|execute", {
      db: DB,
      query: "DELETE FROM recordings",
      values: [],
    });
    expect(cleared.ok).toBe(true);
    await reload();
    await waitFor(
      async () => (await text()).includes("No recordings yet"),
      "the empty library",
      30_000,
    );
    expect(await text()).toContain("Import Recording");
    await frame();
    saveScreenshot("library-empty", await page().screenshot());
  });
});
