import { existsSync, readFileSync } from "node:fs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { saveScreenshot, waitFor, type Profile } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import { signInWithGoogle } from "./harness/sign-in";
import type { Session } from "./harness/webdriver";

// The editor saves this long after the last change.
const SAVE_PAUSE_MS = 300;

// This file's own stand-ins' port, which the app's pages are pointed at (harness/file-setup.ts).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const ESCAPE = "\uE00C";

// One app start for every check here: each view is its own route of the test page, and
// nothing they do is kept between them.
describe("summary content in the desktop app", () => {
  let fakes: Fakes;
  let app: RunningApp;
  let profile: Profile;
  let page: Session;

  const opened = () =>
    existsSync(profile.openerLog) ? readFileSync(profile.openerLog, "utf8") : "";

  async function show(recording: string, view: string): Promise<void> {
    await page.execute(
      `window.location.hash = arguments[0];`,
      `#/test/summary-content?recording=${recording}&view=${view}`,
    );
    await waitFor(
      () =>
        page.execute<boolean>(
          `const main = document.querySelector("[data-testid='summary-test-page']");
           return !!main && main.dataset.view === arguments[0] && location.hash.includes(arguments[1]);`,
          view,
          recording,
        ),
      `the ${view} view of ${recording}`,
    );
  }

  // Everything in the test page that could run script or leave the link rule.
  const unsafeMarkup = () =>
    page.execute<string[]>(`
      const problems = [];
      for (const el of document.querySelectorAll("[data-testid='summary-test-page'] *")) {
        const tag = el.localName;
        if (["script", "iframe", "object", "embed", "form", "style", "base", "link", "meta"].includes(tag)) problems.push(tag);
        // The page's own icons are drawn with SVG; any other SVG came from the content.
        if (tag === "svg" && !el.closest(".katex") && !el.classList.contains("lucide")) problems.push("svg");
        for (const a of el.attributes) {
          if (a.name.startsWith("on")) problems.push(a.name + " on " + tag);
          if (["href", "src", "srcdoc", "action", "xlink:href", "data"].includes(a.name)) {
            const ok = a.name === "src" ? /^(https:|app:)/i.test(a.value) : /^(https?:|mailto:)/i.test(a.value);
            if (!ok) problems.push(a.name + "=" + a.value);
          }
        }
      }
      return problems;`);

  const pageState = () =>
    page.execute<{ flag: unknown; violations: string[] }>(
      `return { flag: window.__xssFlag ?? null, violations: window.__violations };`,
    );

  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    app = await startApp({ MURVEL_API_BASE_URL: fakes.origin });
    ({ profile, page } = app);
    await page.execute(`window.__violations = [];
      document.addEventListener("securitypolicyviolation", (e) => window.__violations.push(e.violatedDirective + " " + e.blockedURI));`);

    await signInWithGoogle(page, profile, fakes);
  });

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
  });

  it.each(["readonly", "editor"])(
    "keeps the hostile summary inert in the %s view",
    async (view) => {
      await show("rec-xss", view);
      await waitFor(
        () => page.execute<boolean>("return document.body.innerText.includes('plain js')"),
        "the summary",
      );
      expect(await unsafeMarkup()).toEqual([]);
      // Pictures and other loads would have started by now; the canary and the flag tell.
      await page.evaluate("await new Promise((done) => setTimeout(done, 500));");
      expect(await pageState()).toEqual({ flag: null, violations: [] });
      expect(await fakes.canaryHits()).toEqual([]);
      if (view === "readonly") saveScreenshot("summary-hostile", await page.screenshot());
    },
  );

  it("opens an http link through the opener and a javascript: one not at all", async () => {
    await show("rec-xss", "readonly");
    await page.execute(
      `[...document.querySelectorAll("span")].find((s) => s.textContent === "plain js").click();`,
    );
    await show("rec-completed", "readonly");
    const button = await page.findElement(
      "[data-testid='summary-test-page'] button[title='https://example.com/notes']",
    );
    await page.click(button);
    await waitFor(() => opened().includes("https://example.com/notes"), "the link to open");
    expect(opened()).not.toMatch(/javascript:/i);
    expect(
      await page.execute<number>("return document.querySelectorAll('[data-speaker-chip]').length"),
    ).toBeGreaterThan(0);
    saveScreenshot("summary", await page.screenshot());
  });

  it("sends one save that keeps the formula and the task when typing", async () => {
    await page.execute("window.__summarySaves = [];");
    await show("rec-completed", "editor");
    const editor = await page.findElement(".ProseMirror");
    // The caret goes to the end of the document; a click could land on a formula instead.
    await page.execute(`const dom = document.querySelector(".ProseMirror");
      dom.focus();
      const walker = document.createTreeWalker(dom, NodeFilter.SHOW_TEXT);
      let last = null;
      while (walker.nextNode()) last = walker.currentNode;
      getSelection().collapse(last, last.length);`);
    // When each key reached the page: a busy machine can space two keys further apart than
    // the save's pause, and only there may a second save come. Taken at the key's first event,
    // before the editor handles it: the pause starts after that handling, so a save between
    // two keys always shows as a gap of at least the pause here.
    await page.execute(`window.__keys = [];
      document.querySelector(".ProseMirror").addEventListener("keydown", () => window.__keys.push(performance.now()), true);`);
    await page.sendKeys(editor, " and more");
    await waitFor(
      () => page.execute<boolean>("return window.__summarySaves.at(-1)?.includes('and more') === true"),
      "the save of what was typed",
      30_000,
    );
    // No further save follows the last one.
    await page.evaluate("await new Promise((done) => setTimeout(done, 600));");
    const { saves, keys } = await page.execute<{ saves: string[]; keys: number[] }>(
      "return { saves: window.__summarySaves, keys: window.__keys }",
    );
    expect(keys).toHaveLength(" and more".length);
    const pauses = keys.slice(1).filter((at, i) => at - keys[i]! >= SAVE_PAUSE_MS).length;
    expect(saves.length).toBeGreaterThanOrEqual(1);
    expect(saves.length).toBeLessThanOrEqual(1 + pauses);
    for (const save of saves) {
      expect(save).toContain("$$x^2$$");
      expect(save).toContain("- [ ] Send the recap to Ana");
      expect(save).toContain("budget is $5k for Q3");
    }

    // The menu opens on a "/" after a blank.
    await page.sendKeys(editor, " /");
    await waitFor(
      () =>
        page.execute<boolean>(
          "return !!document.querySelector('[role=listbox][aria-label=Commands]')",
        ),
      "the slash menu",
    );
    saveScreenshot("summary-editor-slash-menu", await page.screenshot());
    await page.sendKeys(editor, ESCAPE);

    await page.click(await page.findElement("[data-type='math-block']"));
    await waitFor(
      () => page.execute<boolean>("return !!document.querySelector('[role=dialog]')"),
      "the math dialog",
    );
    saveScreenshot("summary-math-dialog", await page.screenshot());
    await page.sendKeys(await page.findElement("#math-latex"), ESCAPE);
    await waitFor(
      () => page.execute<boolean>("return !document.querySelector('[role=dialog]')"),
      "the dialog to close",
    );
    expect(await pageState()).toEqual({ flag: null, violations: [] });
  });

  it("shows the action items and an empty state whose animation runtime loads from our scheme", async () => {
    await show("rec-completed", "actions");
    await waitFor(
      () => page.execute<boolean>("return document.body.innerText.includes('NEXT STEPS')"),
      "the action items",
    );
    const icons = () =>
      page.execute<string[]>(
        "return [...document.querySelectorAll('[data-testid=action-row] img')].map((i) => i.getAttribute('src'))",
      );
    const expected = [
      "/action-icons/email.svg",
      "/action-icons/providers/todoist.svg",
      "/action-icons/message.svg",
    ];
    // A task shows the generic icon until the user's default task manager has been fetched.
    await waitFor(
      async () => JSON.stringify(await icons()) === JSON.stringify(expected),
      "the default task manager's icon",
    ).catch(() => undefined);
    expect(await icons()).toEqual(expected);
    saveScreenshot("summary-action-items", await page.screenshot());

    // The runtime fetches its WebAssembly itself; the page's own fetch sees where from.
    await page.execute(`window.__fetched = [];
      const fetchAs = window.fetch.bind(window);
      window.fetch = (input, init) => {
        window.__fetched.push(input instanceof Request ? input.url : String(input));
        return fetchAs(input, init);
      };`);
    await show("rec-empty-actions", "actions");
    await waitFor(
      () =>
        page.execute<boolean>("return document.body.innerText.includes('No action items found')"),
      "the empty state",
    );
    const wasm = await waitFor(
      () =>
        page
          .execute<string[]>(
            // Root-relative addresses count as what they resolve to.
            "return window.__fetched.filter((url) => url.includes('.wasm')).map((url) => new URL(url, location.href).href)",
          )
          .then((urls) => (urls.length > 0 ? urls : null)),
      "the animation runtime",
    );
    expect(wasm.every((name) => name.startsWith("app://localhost/"))).toBe(true);
    saveScreenshot("summary-empty-state", await page.screenshot());

    // The policy lets WebAssembly compile and still refuses eval.
    expect(
      await page.evaluate<{ wasm: boolean; evalRefused: boolean }>(`
        const wasm = await WebAssembly.compile(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0])).then(() => true, () => false);
        let evalRefused = false;
        try { (0, eval)("1"); } catch { evalRefused = true; }
        return { wasm, evalRefused };`),
    ).toEqual({ wasm: true, evalRefused: true });
    expect((await pageState()).violations.filter((v) => !v.startsWith("script-src eval"))).toEqual(
      [],
    );
  });
});
