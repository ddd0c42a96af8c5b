import { existsSync, readFileSync } from "node:fs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { binary, findAppPid, isRunning, saveScreenshot, waitFor, type Profile } from "./harness/app";
import { signInWithGoogle } from "./harness/sign-in";
import { WebKitDriver, type Session } from "./harness/webdriver";

// This file's own stand-ins' port, which the app's pages are pointed at (harness/file-setup.ts).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const STREAM = "SSE POST /api/v1/global-chat/message/stream";
const ENTER = "\uE007";

interface AskStream {
  sessionId: string | null;
  closedEarly: boolean;
  ended: boolean;
}

// One app for the checks that share a signed-in session, and one restart without the
// stand-ins for the cache.
describe("Ask in the desktop app", () => {
  let fakes: Fakes;
  let driver: WebKitDriver | undefined;
  let page: Session;
  let profile: Profile;

  const opened = () =>
    existsSync(profile.openerLog) ? readFileSync(profile.openerLog, "utf8") : "";
  const text = () => page.execute<string>("return document.body.innerText");
  const hash = () => page.execute<string>("return location.hash");
  const streams = async () =>
    (await (await fetch(`${fakes.origin}/__ask/streams`)).json()) as AskStream[];
  const scriptStream = (answers: unknown[]) => fakes.script(STREAM, answers);
  const show = async (path: string) => {
    await page.execute("window.location.hash = arguments[0]", `#${path}`);
    await waitFor(async () => (await hash()) === `#${path}`, path);
  };
  const clickButton = (name: string) =>
    page.execute(
      `const b = [...document.querySelectorAll("button")].find((b) => b.getAttribute("aria-label") === arguments[0] || b.textContent.trim() === arguments[0]);
       if (!b) throw new Error("no button " + arguments[0]);
       b.click();`,
      name,
    );
  async function ask(question: string) {
    const box = await page.findElement("textarea[aria-label='Message Murvel']");
    await page.sendKeys(box, question);
    await page.sendKeys(box, ENTER);
  }
  const lastAnswer = () =>
    page.execute<{ text: string; actions: boolean; error: string | null } | null>(`
      const rows = [...document.querySelectorAll("[data-ask-row]")];
      const row = rows.at(-1);
      if (!row) return null;
      return { text: row.innerText, actions: !!row.querySelector("[data-testid='ask-answer-actions']"),
               error: row.querySelector("[role='alert']")?.textContent ?? null };`);

  async function start(env: NodeJS.ProcessEnv = {}): Promise<void> {
    // One instance per profile: the next start waits for the last one to be gone.
    if (driver) {
      const pid = await waitFor(() => findAppPid(profile), "the app's process");
      process.kill(pid, "SIGKILL");
      await waitFor(() => !isRunning(pid), "the app to go away");
      driver.stop();
    }
    driver = await WebKitDriver.start(profile.env({ MURVEL_API_BASE_URL: fakes.origin, ...env }));
    page = await driver.newSession(binary);
    await waitFor(
      () => page.execute<boolean>("return document.readyState === 'complete' && !!window.__SHELL__"),
      "the page",
    );
    await page.execute(`localStorage.setItem("hasCompletedOnboarding", "true");
      window.__violations = [];
      document.addEventListener("securitypolicyviolation", (e) => window.__violations.push(e.violatedDirective + " " + e.blockedURI));`);
  }

  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    const { Profile } = await import("./harness/app");
    profile = new Profile();
    await start();
    await signInWithGoogle(page, profile, fakes);
    // Docked sources need a wide window.
    await page.invoke("plugin:window|set_size", { label: "main", width: 1400, height: 860 });
  }, 90_000);

  afterAll(async () => {
    driver?.stop();
    await fakes?.stop();
    profile?.remove();
  });

  it("streams a new chat's answer, then gives the chat the server's id and title", async () => {
    await show("/app/ask");
    await waitFor(() => page.execute<boolean>("return !!document.querySelector(\"[data-testid='ask-welcome']\")"), "the welcome");
    await waitFor(async () => (await text()).includes("Chat 1: hiring plan"), "the chat list");
    saveScreenshot("ask-welcome", await page.screenshot());

    await scriptStream([{ answer: { chunks: 10, delayMs: 600 } }]);
    await ask("What did we decide on the budget?");
    await waitFor(
      () => page.execute<boolean>("return !!document.querySelector(\"[data-testid='ask-progress-label']\")"),
      "the progress label",
    );
    saveScreenshot("ask-streaming-label", await page.screenshot());
    // Some of the text while the stop button still shows: the body is read as it arrives.
    const partial = await waitFor(async () => {
      const answer = await lastAnswer();
      const stop = await page.execute<boolean>(`return !!document.querySelector("button[aria-label='Stop generating']")`);
      return answer && answer.text.startsWith("Here is") && stop ? answer.text : "";
    }, "partial text");
    saveScreenshot("ask-streaming", await page.screenshot());
    await waitFor(async () => (await lastAnswer())?.actions, "the finished answer");
    const whole = (await lastAnswer())?.text ?? "";
    expect(whole).toContain("the budget is $5k.");
    expect(whole.startsWith(partial.trim())).toBe(true);
    expect(partial.trim().length).toBeLessThan(whole.trim().length);
    await waitFor(
      () => page.execute<boolean>(`return !!document.querySelector("[data-session-id='ask-new-1'][aria-current='true']")`),
      "the server's id",
    );
    expect(await text()).toContain("What did we decide on the bud");
  });

  it("Stop closes the connection and keeps the text; a dropped one shows its error", async () => {
    await scriptStream([{ sse: { steps: [{ event: { type: "chunk", content: "Kept so far" } }], end: "hang" } }]);
    await ask("Second question");
    await waitFor(async () => (await lastAnswer())?.text.includes("Kept so far"), "the first chunk");
    await clickButton("Stop generating");
    await waitFor(async () => (await streams()).at(-1)?.ended, "the stand-in to see the close");
    expect((await streams()).at(-1)).toMatchObject({ closedEarly: true });
    expect(await lastAnswer()).toMatchObject({ text: expect.stringContaining("Kept so far"), actions: true });

    await scriptStream([{ sse: { steps: [{ event: { type: "chunk", content: "Half" } }, { delayMs: 200, text: "data: {\"ty" }], end: "drop" } }]);
    await ask("Third question");
    const failed = await waitFor(async () => (await lastAnswer())?.error, "the drop's error");
    expect(failed.length).toBeGreaterThan(0);
    expect((await lastAnswer())?.text).toContain("Half");
  });

  it("keeps a hostile answer inert, docks and overlays its sources, and opens no javascript: source", async () => {
    await clickButton("New chat");
    // Typed before the new chat replaced the last one, the question would go nowhere.
    await waitFor(
      () => page.execute<boolean>("return document.querySelectorAll('[data-ask-row]').length === 0"),
      "the new chat",
    );
    await ask("Show me the hostile notes");
    await waitFor(async () => (await lastAnswer())?.actions, "the hostile answer");
    await page.evaluate("await new Promise((done) => setTimeout(done, 500));");
    expect(await page.execute("return { flag: window.__xssFlag ?? null, violations: window.__violations }")).toEqual({
      flag: null,
      violations: [],
    });
    expect(await fakes.canaryHits()).toEqual([]);

    await page.execute(`[...document.querySelectorAll("[data-testid='ask-answer-actions'] button")].at(-1).click()`);
    await waitFor(() => page.execute<boolean>(`return !!document.querySelector("[data-testid='ask-side-panel'] [data-testid='ask-sources-panel']")`), "docked sources");
    const panel = await page.execute<string>(`return document.querySelector("[data-testid='ask-sources-panel']").innerText`);
    expect(panel).toContain("Example");
    expect(panel).not.toContain("Bad link");
    saveScreenshot("ask-sources-docked", await page.screenshot());
    await page.execute(`document.querySelector("[data-testid='ask-sources-panel'] button[title^='https://example.com']").click()`);
    await waitFor(() => opened().includes("https://example.com/page"), "the web source to open");
    expect(opened()).not.toMatch(/javascript:/i);

    await page.invoke("plugin:window|set_size", { label: "main", width: 1000, height: 800 });
    await waitFor(() => page.execute<boolean>(`return document.querySelector("[data-testid='ask-murvel-tab']").dataset.layout === "overlay"`), "the overlay layout");
    await page.execute(`[...document.querySelectorAll("[data-testid='ask-answer-actions'] button")].at(-1).click()`);
    await waitFor(() => page.execute<boolean>(`return !!document.querySelector("[data-testid='ask-sources-overlay']")`), "overlaid sources");
    saveScreenshot("ask-sources-overlay", await page.screenshot());
    await clickButton("Close sources");
    await page.invoke("plugin:window|set_size", { label: "main", width: 1400, height: 860 });
  });

  it("stays pinned to the end of a long chat while an answer streams", async () => {
    await show("/app/ask/c/ask-001");
    await waitFor(async () => (await text()).includes("Answer 250 of chat 1"), "the long chat");
    // After each change has been drawn, how far the end of the list is out of view: read two
    // frames on, once the change is laid out, its row measured and the list pinned again (a
    // busy machine leaves more than one task between a change and its frame).
    await page.execute(`
      const list = document.querySelector("[data-testid='ask-murvel-messages']");
      window.__pin = { worst: 0, samples: 0, waiting: false };
      new MutationObserver(() => {
        if (window.__pin.waiting) return;
        window.__pin.waiting = true;
        requestAnimationFrame(() => requestAnimationFrame(() => {
          window.__pin.waiting = false;
          window.__pin.worst = Math.max(window.__pin.worst, list.scrollHeight - list.scrollTop - list.clientHeight);
          window.__pin.samples += 1;
        }));
      }).observe(list, { subtree: true, childList: true, characterData: true });`);
    await scriptStream([{ answer: { chunks: 40, delayMs: 100 } }]);
    await ask("One more about the plan");
    await waitFor(async () => (await lastAnswer())?.actions, "the answer", 30_000);
    const pin = await page.execute<{ worst: number; samples: number }>("return window.__pin;");
    expect(pin.samples).toBeGreaterThan(10);
    expect(pin.worst).toBeLessThan(80);
  });

  it("opens a chat beyond the first page from its route", async () => {
    await show("/app/ask/c/ask-120");
    await waitFor(async () => (await text()).includes("Answer 2 of chat 120"), "chat 120");
    expect(await page.execute<number>("return document.querySelectorAll('[data-ask-row]').length")).toBe(4);
  });

  it("shows the connector dialogs", async () => {
    await show("/app/ask");
    await clickButton("New chat").catch(() => undefined);
    await waitFor(async () => (await text()).includes("Add to Claude"), "the shortcuts");
    await clickButton("Add to Claude");
    await waitFor(async () => (await text()).includes("Connect Claude"), "the Claude dialog");
    saveScreenshot("ask-connect-claude", await page.screenshot());
    await clickButton("Close");
    await clickButton("Add as MCP");
    await waitFor(async () => (await text()).includes("Use OAuth or an API key"), "the MCP dialog");
    await clickButton("API key");
    saveScreenshot("ask-add-as-mcp", await page.screenshot());
    await clickButton("Close");
  });

  it("shows a chat's messages from the cache after a refocus and a restart without the backend", async () => {
    await show("/app/ask/c/ask-002");
    await waitFor(async () => (await text()).includes("Chat 3: design critique"), "the chat list");
    await waitFor(async () => (await text()).includes("Answer 2 of chat 2"), "chat 2");
    await page.evaluate(`window.dispatchEvent(new Event("blur"));
      await new Promise((done) => setTimeout(done, 300));
      window.dispatchEvent(new Event("focus"));`);
    await waitFor(
      async () => (await fakes.requests()).filter((r) => r.path === "/api/v1/global-chat/sessions").length >= 2,
      "the refresh",
    );
    expect(await text()).toContain("Answer 2 of chat 2");

    await fakes.stop();
    await start();

    await waitFor(async () => (await hash()) !== "#/login" || (await text()).includes("Continue with Google"), "the session");
    await show("/app/ask/c/ask-002");
    await waitFor(async () => (await text()).includes("Answer 2 of chat 2"), "the cached messages");
    expect(await text()).toContain("Chat 3: design critique");
    saveScreenshot("ask-offline-cache", await page.screenshot());
  });
});
