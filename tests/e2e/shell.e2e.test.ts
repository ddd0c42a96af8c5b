import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { launch, Profile, saveScreenshot, waitFor } from "./harness/app";
import { appVersion } from "./harness/app-version";
import { startApp, type RunningApp } from "./harness/running-app";
import type { Session } from "./harness/webdriver";

describe("the running app, driven through WebDriver", () => {
  let app: RunningApp;
  let profile: Profile;
  let page: Session;

  beforeAll(async () => {
    app = await startApp();
    ({ profile, page } = app);
  });

  afterAll(() => app?.stop());

  it("shows the index page from the embedded assets with its bridge", async () => {
    expect(await page.title()).toBe("Murvel");
    // The app routes after "#"; the page itself must stay the same.
    expect(await page.url()).toMatch(/^app:\/\/localhost\/index\.html(#\/\S*)?$/);
    expect(await page.execute("return window.__SHELL__.label")).toBe("main");
    const shot = saveScreenshot("main-window", await page.screenshot());
    expect(shot).toMatch(/main-window\.png$/);
  });

  it("answers commands through the bridge and shows them on the page", async () => {
    // Key order is read in the page: WebDriver's own serialisation does not keep it.
    const shown = await page.evaluate<{
      platform: Record<string, unknown>;
      debug: Record<string, unknown>;
      platformKeys: string[];
      debugKeys: string[];
    }>(`
      const platform = await window.__SHELL__.invoke("get_platform_info");
      const debug = await window.__SHELL__.invoke("get_debug_info");
      const out = document.createElement("pre");
      out.id = "bridge-answers";
      out.textContent = JSON.stringify({ platform, debug }, null, 2);
      document.body.append(out);
      return { platform, debug, platformKeys: Object.keys(platform), debugKeys: Object.keys(debug) };
    `);
    expect(shown.platformKeys).toEqual(["name", "version", "display_name"]);
    expect(shown.platform.name).toBe("linux");
    expect(shown.platform.display_name).toBe(`Linux ${shown.platform.version}`);
    expect(shown.debugKeys).toEqual(["is_development", "platform", "version", "db_path"]);
    expect(shown.debug.version).toBe(appVersion);
    expect(shown.debug.db_path).toBe(`${profile.root}/config/com.darnwick.murvel-desktop-app/murvel.db`);
    expect(await page.execute("return document.getElementById('bridge-answers').textContent")).toContain("Linux");
    saveScreenshot("bridge-answers", await page.screenshot());
  });

  it("rejects unknown commands and bad arguments with the error string itself", async () => {
    const cases: Array<[string, unknown, string]> = [
      ["no_such_command", {}, "Command no_such_command not found"],
      ["", {}, "Command  not found"],
      [
        "set_recording_state",
        { isRecording: "yes" },
        'invalid args `isRecording` for command `set_recording_state`: invalid type: string "yes", expected a boolean',
      ],
      [
        "set_meeting_detection_debug",
        new Uint8Array([1, 2]),
        "invalid args `enabled` for command `set_meeting_detection_debug`: command set_meeting_detection_debug expected a value for key enabled but the IPC call used a bytes payload",
      ],
      ["start_meeting_detection", {}, "Meeting detection is only supported on macOS"],
    ];
    for (const [command, args, error] of cases) {
      const answer =
        args instanceof Uint8Array
          ? await page.evaluate<{ ok: boolean; error: unknown }>(
              `try { await window.__SHELL__.invoke(args[0], new Uint8Array([1, 2])); return { ok: true }; }
               catch (error) { return { ok: false, error }; }`,
              command,
            )
          : await page.invoke(command, args);
      expect(answer, command).toEqual({ ok: false, error });
    }
  });

  it("grants plugin commands to the main window", async () => {
    expect(await page.invoke("plugin:app|version")).toEqual({ ok: true, value: appVersion });
    expect(await page.invoke("plugin:app|no_such")).toEqual({
      ok: false,
      error: "Command plugin:app|no_such not allowed by ACL",
    });
  });

  it("opens outside links through the opener and nothing else", async () => {
    expect(await page.invoke("plugin:opener|open_url", { url: "https://murvel.app/help" })).toEqual({
      ok: true,
      value: null,
    });
    expect(await page.invoke("plugin:opener|open_url", { url: "file:///etc/passwd" })).toEqual({
      ok: false,
      error: "Not allowed to open url file:///etc/passwd",
    });
    await page.execute(`
      const link = document.createElement("a");
      link.href = "mailto:team@murvel.app";
      link.target = "_blank";
      link.id = "outside-link";
      link.textContent = "mail us";
      document.body.append(link);
      link.click();
    `);
    await waitFor(() => existsSync(profile.openerLog) && readFileSync(profile.openerLog, "utf8").includes("mailto:"), "the mail link");
    expect(readFileSync(profile.openerLog, "utf8").trim().split("\n")).toEqual([
      "https://murvel.app/help",
      "mailto:team@murvel.app",
    ]);
    // The app routes after "#"; the page itself must stay the same.
    expect(await page.url()).toMatch(/^app:\/\/localhost\/index\.html(#\/\S*)?$/);
  });

  it("hands a page's navigation to our own deep link over as an opened link", async () => {
    const link = "murvel://integration-callback?code=c1&state=s1";
    await page.evaluate(`
      window.__opened = [];
      await window.__SHELL__.invoke("plugin:event|listen", { event: "deep-link-received" });
      window.__SHELL__.on("deep-link-received", (event) => window.__opened.push(event.payload));
      window.location.href = args[0];
    `, link);
    await waitFor(() => page.execute<number>("return window.__opened.length"), "the handed-over link");
    expect(await page.execute("return window.__opened")).toEqual([link]);
    expect(await page.url()).toMatch(/^app:\/\/localhost\//);
  });

  it("keeps painting while a slow synchronous command holds the command thread", async () => {
    // WebKit draws a window that X reports as obscured about once a second; a window an
    // earlier test left on this display must not stand in front of ours while frames count.
    expect(await page.invoke("plugin:window|set_focus")).toEqual({ ok: true, value: null });
    // The command thread is held until this test has seen what it waits for, however slow
    // the machine: frames and answers count only while the hold lasts.
    const release = join(profile.root, "release-the-command-thread");
    await page.execute(`
      const held = { order: [], frames: 0, pluginAnsweredWhileHeld: null };
      window.__held = held;
      const holding = () => !held.order.includes("slow");
      window.__SHELL__.invoke("__test_block_command_thread", { ms: 120000, until: arguments[0] }).then(() => held.order.push("slow"));
      window.__SHELL__.invoke("get_platform_info").then(() => held.order.push("queued"));
      window.__SHELL__.invoke("plugin:app|version").then(() => (held.pluginAnsweredWhileHeld = holding()));
      // Something must move: WebKit draws an idle page (the login screen rests) only now and then.
      const spinner = document.createElement("div");
      spinner.id = "held-spinner";
      spinner.style.cssText = "position:fixed;top:0;left:0;width:20px;height:20px;background:#000";
      spinner.animate([{ transform: "rotate(0deg)" }, { transform: "rotate(360deg)" }], { duration: 500, iterations: Infinity });
      document.body.append(spinner);
      const tick = () => {
        if (!holding()) return;
        held.frames++;
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    `, release);
    await waitFor(
      () => page.execute<boolean>("return window.__held.frames >= 30 && window.__held.pluginAnsweredWhileHeld !== null"),
      "30 frames and the plugin's answer while the command thread is held",
      60_000,
    );
    writeFileSync(release, "");
    await waitFor(() => page.execute<boolean>("return window.__held.order.length === 2"), "the held commands' answers", 30_000);
    const held = await page.execute<{ order: string[]; pluginAnsweredWhileHeld: boolean }>(
      "document.getElementById('held-spinner').remove(); return window.__held",
    );
    expect(held.pluginAnsweredWhileHeld).toBe(true);
    expect(held.order).toEqual(["slow", "queued"]);
  });

  it("hands a second start's deep link to the page and brings the main window forward", async () => {
    await page.evaluate(`
      window.__links = [];
      await window.__SHELL__.invoke("plugin:event|listen", { event: "deep-link-received" });
      window.__SHELL__.on("deep-link-received", (event) => window.__links.push(event.payload));
      await window.__SHELL__.invoke("plugin:window|hide");
    `);
    expect(await page.invoke("plugin:window|is_visible")).toEqual({ ok: true, value: false });

    const link = "murvel://auth?token=e2e-secret&uid=7";
    const second = launch(profile, [link]);
    expect(await second.exited).toBe(0);
    expect(second.output()).not.toContain("Running on");

    await waitFor(() => page.execute<number>("return window.__links.length"), "the deep link");
    expect(await page.execute("return window.__links")).toEqual([link]);
    expect(await page.invoke("plugin:window|is_visible")).toEqual({ ok: true, value: true });

    const other = launch(profile, ["https://example.com"]);
    expect(await other.exited).toBe(0);
    await new Promise((done) => setTimeout(done, 500));
    expect(await page.execute("return window.__links")).toEqual([link]);
  });
});

describe("the process", () => {
  let profile: Profile;
  beforeEach(() => {
    profile = new Profile();
  });
  afterEach(() => profile.remove());

  it("prints the platform exactly once and never a deep link's token", async () => {
    const app = launch(profile);
    await waitFor(() => app.output().includes("Running on: "), "the start-up line");
    const second = launch(profile, ["murvel://auth?token=very-secret"]);
    expect(await second.exited).toBe(0);
    await waitFor(() => app.output().includes("Forwarding deep link"), "the forwarded link");
    app.child.kill("SIGTERM");
    await app.exited;
    const output = app.output();
    expect(output.match(/Running on: Linux .+/g)).toHaveLength(1);
    expect(output).toContain('Second instance detected with args: ["');
    expect(output).not.toContain("very-secret");
  });

  it("ends with 101 when the context or the build fails", async () => {
    const context = launch(profile, [], { MURVEL_TEST_FAIL_CONTEXT: "1" });
    expect(await context.exited).toBe(101);
    expect(context.output()).toContain("generated context panicked during creation");

    const build = launch(profile, [], { DISPLAY: "", WAYLAND_DISPLAY: "" });
    expect(await build.exited).toBe(101);
    expect(build.output()).toContain("error while building the application");
  });
});
