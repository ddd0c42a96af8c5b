import { existsSync, readFileSync } from "node:fs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { saveScreenshot, waitFor } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import { signInToMainPage } from "./harness/sign-in";

// This file's own stand-ins' port, which the app's pages are pointed at (harness/file-setup.ts).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const DB = "sqlite:murvel.db";
const ORG_CACHE_KEY = "murvel-org-current-cache";

// The main page over a seeded library: cached rows before the network, the organisation view,
// and labels made and refused through the picker. One app start serves every check.
describe("the library on the main page", () => {
  let fakes: Fakes;
  let app: RunningApp;

  const page = () => app.page;
  const execute = <T>(script: string, ...args: unknown[]) => page().execute<T>(script, ...args);
  const text = () => execute<string>("return document.body.innerText");
  const rowIds = () =>
    execute<string[]>(
      `return [...document.querySelectorAll("[data-recording-id]")].map((r) => r.dataset.recordingId)`,
    );
  const clickButton = (label: string) =>
    execute(
      `const b = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === arguments[0]);
       if (!b) throw new Error("no button " + arguments[0]);
       b.click();`,
      label,
    );
  const checkbox = (name: string) =>
    execute<string | null>(
      `const b = [...document.querySelectorAll('[role="menuitemcheckbox"]')].find((b) => b.textContent.trim() === arguments[0]);
       return b ? b.getAttribute("aria-checked") : null;`,
      name,
    );

  async function sql(query: string, values: unknown[] = [], command = "select") {
    const answer = await page().invoke(`plugin:sql|${command}`, { db: DB, query, values });
    if (!answer.ok) throw new Error(`${query}: ${String(answer.error)}`);
    return answer.value as Record<string, unknown>[];
  }

  async function reload(hash: string) {
    await execute(`window.location.hash = arguments[0]; window.location.reload();`, hash);
    await waitFor(
      () => execute<boolean>("return document.readyState === 'complete' && !!window.__SHELL__"),
      "the reloaded page",
    );
  }

  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    await fakes.seedLibrary({ count: 300, days: 20, tags: 4, members: 3 });
    app = await startApp({ MURVEL_API_BASE_URL: fakes.origin });
    await signInToMainPage(app.page, app.profile, fakes);
    await waitFor(async () => (await rowIds()).length === 250, "page 1 of the library");
  });

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
  });

  it("paints 300 cached rows before a slow first page, then holds page 1's 250", async () => {
    await sql("DELETE FROM recordings", [], "execute");
    for (let i = 0; i < 300; i += 50) {
      const values: unknown[] = [];
      const rows = Array.from({ length: 50 }, (_, k) => {
        const n = i + k + 1;
        values.push(
          `cached-${n}`,
          `Cached ${n}`,
          new Date(Date.now() - n * 3_600_000).toISOString(),
        );
        const at = values.length;
        return `($${at - 2}, $${at - 1}, $${at}, $${at}, 60, 0, 0)`;
      });
      await sql(
        `INSERT INTO recordings (id, title, recording_at, created_at, duration, has_summarization, updated_at) VALUES ${rows.join(", ")}`,
        values,
        "execute",
      );
    }
    // The first page is held at the stand-ins until the cached rows are seen: they are
    // painted from the local copy, before any answer. (How fast is the bench's concern.)
    await fakes.script("GET /api/v1/recordings", [{ hold: true, passThrough: true }]);
    await reload("#/app");
    await waitFor(async () => (await fakes.held()) === 1, "the first page's request, held");
    await waitFor(async () => (await rowIds()).length === 300, "the cached rows", 30_000);
    expect((await rowIds())[0]).toBe("cached-1");
    expect(await text()).not.toContain("Loading recordings");
    expect(await fakes.held()).toBe(1);
    saveScreenshot("library-cached-rows", await page().screenshot());
    await fakes.release();

    await waitFor(async () => (await rowIds())[0] === "rec-00001", "page 1", 20_000);
    const ids = await rowIds();
    expect(ids).toHaveLength(250);
    expect(ids.some((id) => id.startsWith("cached-"))).toBe(false);
    const cached = await sql("SELECT id FROM recordings ORDER BY id");
    expect(cached).toHaveLength(250);
    expect(cached.some((row) => String(row.id).startsWith("cached-"))).toBe(false);
    saveScreenshot("main-page", await page().screenshot());
  });

  it("opens the help menu's pages, and dims the title bar under the rename dialog", async () => {
    const dimmed = () =>
      execute<boolean>(`return !!document.querySelector("[data-testid='title-bar-dim']")`);
    await execute(`document.querySelector("button[aria-label='Help']").click()`);
    await waitFor(async () => (await text()).includes("Got ideas? Share with us"), "the help menu");
    // The entries fade in one after another over a fifth of a second.
    await execute(`await new Promise((done) => setTimeout(done, 400))`);
    saveScreenshot("help-menu", await page().screenshot());
    await clickButton("FAQs");
    const opened = () =>
      existsSync(app.profile.openerLog) ? readFileSync(app.profile.openerLog, "utf8") : "";
    await waitFor(() => opened().includes("/guide"), "the help guide to be opened");
    await waitFor(
      async () =>
        !(await execute<boolean>(
          `return !!document.querySelector("[role='menu'][aria-label='Help']")`,
        )),
      "the help menu to close",
    );

    expect(await dimmed()).toBe(false);
    await execute(`document.querySelector("button[aria-label='More options']").click()`);
    await waitFor(async () => (await text()).includes("Edit Title"), "the row menu");
    await clickButton("Edit Title");
    await waitFor(dimmed, "the dimmed title bar");
    saveScreenshot("rename-dimmed-title-bar", await page().screenshot());
    await clickButton("Cancel");
    await waitFor(async () => !(await dimmed()), "the title bar back");
  });

  it("keeps a label made in the picker, and rolls a refused toggle back", async () => {
    await reload("#/test/labels?recording=rec-00002");
    await waitFor(async () => (await text()).includes("Select Labels"), "the labels page");
    await clickButton("Select Labels");
    await waitFor(async () => (await checkbox("Standup 1")) !== null, "the picker's labels");
    await clickButton("Add Label");
    await execute(
      `const input = document.querySelector('input[placeholder="Label name"]');
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, "Quarterly");
       input.dispatchEvent(new Event("input", { bubbles: true }));`,
    );
    await clickButton("Add");
    await waitFor(async () => (await checkbox("Quarterly")) === "true", "the new label, selected");
    const persisted = async () => {
      const library = await fakes.library();
      const tag = library.tags.find((t) => t.name === "Quarterly");
      const recording = library.recordings.find((r) => r.id === "rec-00002");
      return tag && recording?.tags.some((t) => t.id === tag.id);
    };
    await waitFor(persisted, "the label on the stand-in's recording");
    // One frame for the success toast and the check mark to reach the screen.
    await execute(
      `await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 100)))`,
    );
    saveScreenshot("label-picker", await page().screenshot());

    // A label the recording does not carry yet; the server refuses to add it.
    const before = (await fakes.library()).recordings.find((r) => r.id === "rec-00002")!;
    const other = (await fakes.library()).tags.find(
      (tag) => !before.tags.some((t) => t.id === tag.id),
    )!;
    await fakes.script("POST /api/v1/tags/recordings/rec-00002", [{ status: 500, body: {} }]);
    expect(await checkbox(other.name)).toBe("false");
    await execute(
      `[...document.querySelectorAll('[role="menuitemcheckbox"]')].find((b) => b.textContent.trim() === arguments[0]).click()`,
      other.name,
    );
    await waitFor(async () => (await text()).includes("Failed to update label"), "the refusal");
    expect(await checkbox(other.name)).toBe("false");
    const after = (await fakes.library()).recordings.find((r) => r.id === "rec-00002")!;
    expect(after.tags.map((t) => t.name)).toEqual(before.tags.map((t) => t.name));
  });

  it("an organisation admin's page asks only for the organisation's recordings", async () => {
    await fakes.reset();
    await fakes.seedLibrary({ count: 40, days: 5, tags: 2, members: 2 });
    await fakes.setOrganization({ organization: { id: "org-1", name: "Acme", role: "admin" } });
    await execute(`localStorage.removeItem(arguments[0])`, ORG_CACHE_KEY);
    await reload("#/app");
    await waitFor(async () => (await text()).includes("Recorded By"), "the organisation view");
    await waitFor(async () => (await rowIds())[0] === "rec-00001", "the organisation's rows");
    const paths = (await fakes.requests()).map((r) => `${r.method} ${r.path}`);
    expect(paths).toContain("GET /api/v1/organization/org-1/recordings");
    expect(
      paths.filter((p) => p === "GET /api/v1/recordings" || p.startsWith("GET /api/v1/search")),
    ).toEqual([]);
    expect(await text()).toContain("Member 1");
  });
});
