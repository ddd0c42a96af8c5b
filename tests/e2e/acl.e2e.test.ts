import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { launch, Profile } from "./harness/app";
import { appVersion } from "./harness/app-version";
import { startApp, type RunningApp } from "./harness/running-app";
import type { Session } from "./harness/webdriver";

// What pages in each kind of window may call: plugin commands by the capability set,
// our own commands from every window.
describe("capability checks by window", () => {
  let app: RunningApp;
  let page: Session;
  let mainHandle: string;

  beforeAll(async () => {
    app = await startApp();
    page = app.page;
    const [first] = await page.windowHandles();
    if (!first) throw new Error("the app shows no window");
    mainHandle = first;
    for (const label of ["overlay", "popup", "auto_record_popup"]) {
      expect(await page.invoke("__test_open_window", { label })).toEqual({ ok: true, value: null });
    }
  });

  afterAll(() => app?.stop());

  async function inWindow(label: string): Promise<void> {
    await page.switchToWindow(mainHandle);
    for (const handle of await page.windowHandles()) {
      await page.switchToWindow(handle);
      const found = await page.execute<string | null>("return window.__SHELL__ ? window.__SHELL__.label : null");
      if (found === label) return;
    }
    throw new Error(`no window labelled ${label}`);
  }

  const granted = { ok: true, value: appVersion };
  const refused = (key: string) => ({ ok: false, error: `Command ${key} not allowed by ACL` });
  const cases: Array<[string, unknown, unknown]> = [
    ["main", granted, granted],
    ["overlay", granted, granted],
    ["popup", refused("plugin:app|version"), granted],
    ["auto_record_popup", refused("plugin:app|version"), granted],
  ];

  it.each(cases)("in %s: a granted plugin command, an ungranted one, an own command", async (label, plugin) => {
    await inWindow(label);
    expect(await page.invoke("plugin:app|version")).toEqual(plugin);
    expect(await page.invoke("plugin:fs|no_such_command")).toEqual(refused("plugin:fs|no_such_command"));
    const own = await page.invoke("get_platform_info");
    expect(own.ok).toBe(true);
  });

  it("gives a frame inside a page no bridge, and refuses calls without the page's key", async () => {
    await inWindow("main");
    const frame = await page.evaluate<{ bridge: string; answered: boolean }>(`
      const frame = document.createElement("iframe");
      document.body.append(frame);
      await new Promise((done) => setTimeout(done, 100));
      const bridge = typeof frame.contentWindow.__SHELL__;
      let answered = false;
      window.__SHELL__.on("forged", () => { answered = true; });
      const channel = frame.contentWindow.webkit.messageHandlers.shell_ipc;
      channel.postMessage(JSON.stringify({ id: 1, cmd: "plugin:event|emit", key: "guess",
        payload: { kind: "json", data: { event: "forged", payload: 1 } } }));
      await new Promise((done) => setTimeout(done, 500));
      return { bridge, answered };
    `);
    expect(frame).toEqual({ bridge: "undefined", answered: false });
  });

  it("never navigates the main frame away from the app", async () => {
    await inWindow("main");
    await page.execute(`window.location.href = "https://example.com/elsewhere";`);
    await new Promise((done) => setTimeout(done, 500));
    expect(await page.url()).toMatch(/^app:\/\/localhost\//);
    expect(await page.execute("return !!window.__SHELL__")).toBe(true);
  });
});

describe("the embedded asset set", () => {
  let app: RunningApp;
  let page: Session;

  beforeAll(async () => {
    app = await startApp();
    page = app.page;
  });

  afterAll(() => app?.stop());

  const fetchFromPage = (path: string) =>
    page.evaluate<{ status: number; text: string }>(
      `const response = await fetch(args[0]);
       return { status: response.status, text: await response.text() };`,
      path,
    );

  it.each([
    ["/index.html", "Murvel"],
    ["/overlay.html", "Murvel Recording Overlay"],
    ["/notification.html", "Record with Murvel?"],
    ["/popup.html", "Murvel"],
    ["/auto-record-popup.html", "Recording Started"],
  ])("serves %s with its title", async (path, title) => {
    const served = await fetchFromPage(path);
    expect(served.status).toBe(200);
    expect(served.text).toContain(`<title>${title}</title>`);
  });

  it("serves scripts as JavaScript, answers 404 for a missing one and index.html for routes", async () => {
    const scriptPath = await page.execute<string>(
      "return new URL(document.querySelector('script[type=module]').src).pathname",
    );
    // A module script runs only when served with a JavaScript MIME type.
    const loads = (path: string) =>
      page.evaluate<boolean>(
        `return await new Promise((done) => {
           const script = document.createElement("script");
           script.type = "module";
           script.src = args[0] + "?again";
           script.onload = () => done(true);
           script.onerror = () => done(false);
           document.head.append(script);
         });`,
        path,
      );
    expect(await loads(scriptPath)).toBe(true);
    expect(await loads("/assets/missing-0000.js")).toBe(false);

    const missing = await fetchFromPage("/assets/missing-0000.js");
    expect(missing.status).toBe(404);

    const route = await fetchFromPage("/app/settings");
    expect(route.status).toBe(200);
    expect(route.text).toContain("<title>Murvel</title>");
  });

  it("carries a content-security policy that stops an inline script", async () => {
    const outcome = await page.evaluate<{ ran: boolean; policy: string | null }>(`
      window.__inlineRan = false;
      let policy = null;
      document.addEventListener("securitypolicyviolation", (event) => { policy = event.originalPolicy; });
      const script = document.createElement("script");
      script.textContent = "window.__inlineRan = true";
      document.body.append(script);
      await new Promise((done) => setTimeout(done, 200));
      return { ran: window.__inlineRan, policy };
    `);
    expect(outcome.ran).toBe(false);
    expect(outcome.policy).toContain("script-src 'self'");
    expect(outcome.policy).toContain("connect-src 'self' https://api.murvel.app");
  });
});

describe("the configuration", () => {

  it("refuses to start with a malformed deployment setting", async () => {
    const profile = new Profile();
    const run = launch(profile, [], { MURVEL_API_BASE_URL: "ftp://nowhere" });
    expect(await run.exited).toBe(101);
    profile.remove();
  });
});
