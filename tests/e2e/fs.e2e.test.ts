import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { binary, type Profile, waitFor } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import type { Session } from "./harness/webdriver";

// A second X client that drags files onto a point of the screen, built with the native tests.
const dragSource = resolve(
  process.env.MURVEL_DRAG_SOURCE ?? join(binary, "../../tests/native/file_access/drag_source"),
);

// The page's file access through the real binary: the fs scope, the path plugin, a save
// dialog answered by the test hook, and files dropped on the window from another program,
// each of which the page may then use.
describe("files from the page", () => {
  let app: RunningApp;
  let profile: Profile;
  let page: Session;
  let appData: string;
  let elsewhere: string;
  let chosen: string;
  let outside: string;

  beforeAll(async () => {
    // Files two levels below the temporary folder, so outside "$TEMP/*".
    elsewhere = mkdtempSync(join(tmpdir(), "murvel-e2e-files-"));
    mkdirSync(join(elsewhere, "exports"));
    chosen = join(elsewhere, "exports", "notes.txt");
    outside = join(elsewhere, "exports", "secret.txt");
    writeFileSync(outside, "not for the page");
    app = await startApp({ SHELL_TEST_DIALOG_ANSWER: chosen });
    ({ profile, page } = app);
    appData = join(profile.root, "data", "com.darnwick.murvel-desktop-app");
  });

  afterAll(async () => {
    await app?.stop();
    rmSync(elsewhere, { recursive: true, force: true });
  });

  it("writes bytes under the app's data folder and reads them back", async () => {
    const result = await page.evaluate<{ path: string; back: number[] }>(`
      const invoke = window.__SHELL__.invoke;
      const dir = await invoke("plugin:path|resolve_directory", { directory: "AppData" });
      const folder = await invoke("plugin:path|join", { paths: [dir, "local_recordings", "u1"] });
      await invoke("plugin:fs|mkdir", { path: folder, options: { recursive: true } });
      const path = await invoke("plugin:path|join", { paths: [folder, "take.bin"] });
      const bytes = Uint8Array.from({ length: 256 }, (_, i) => i);
      await invoke("plugin:fs|write_file", { path, data: btoa(String.fromCharCode(...bytes)) });
      const read = atob(await invoke("plugin:fs|read_file", { path }));
      return { path, back: Array.from(read, (c) => c.charCodeAt(0)) };
    `);
    const expected = Array.from({ length: 256 }, (_, i) => i);
    expect(result.path).toBe(join(appData, "local_recordings", "u1", "take.bin"));
    expect(result.back).toEqual(expected);
    expect([...readFileSync(result.path)]).toEqual(expected);
    expect(
      await page.invoke("plugin:fs|read_dir", { path: join(appData, "local_recordings", "u1") }),
    ).toEqual({
      ok: true,
      value: [{ name: "take.bin", isDirectory: false, isFile: true, isSymlink: false }],
    });
  });

  it("refuses paths outside the scope with the scope's text", async () => {
    for (const [command, args, path] of [
      ["plugin:fs|read_text_file", { path: outside }, outside],
      ["plugin:fs|write_text_file", { path: chosen, contents: "early" }, chosen],
      [
        "plugin:fs|read_file",
        { path: `${appData}/../../../..${outside}` },
        `${appData}/../../../..${outside}`,
      ],
      ["plugin:fs|exists", { path: "/etc/passwd" }, "/etc/passwd"],
    ] as const) {
      expect(await page.invoke(command, args), command).toEqual({
        ok: false,
        error: `forbidden path: ${path}`,
      });
    }
  });

  it("lets the page write where the user chose to save, and only there", async () => {
    expect(
      await page.invoke("plugin:dialog|save", {
        defaultPath: "notes.txt",
        filters: [{ name: "Text", extensions: ["txt"] }],
      }),
    ).toEqual({ ok: true, value: chosen });
    expect(
      await page.invoke("plugin:fs|write_text_file", {
        path: chosen,
        contents: "Grüße aus der Seite",
      }),
    ).toEqual({
      ok: true,
      value: null,
    });
    expect(readFileSync(chosen, "utf8")).toBe("Grüße aus der Seite");
    expect(await page.invoke("plugin:fs|read_text_file", { path: outside })).toEqual({
      ok: false,
      error: `forbidden path: ${outside}`,
    });
  });

  it("hands files dropped from another program to the page, which stays where it is", async () => {
    const dropped = join(elsewhere, "exports", "dropped call.wav");
    writeFileSync(dropped, "RIFF");
    expect(await page.invoke("plugin:fs|read_text_file", { path: dropped })).toEqual({
      ok: false,
      error: `forbidden path: ${dropped}`,
    });
    await page.evaluate(`
      window.__drag = [];
      for (const event of ["shell://drag-over", "shell://drag-leave", "shell://drag-drop"]) {
        await window.__SHELL__.invoke("plugin:event|listen", { event });
        window.__SHELL__.on(event, (received) => window.__drag.push([event, received.payload]));
      }
    `);
    const before = await page.url();
    const position = (await page.invoke("plugin:window|outer_position")).value as {
      x: number;
      y: number;
    };
    const size = (await page.invoke("plugin:window|inner_size")).value as {
      width: number;
      height: number;
    };
    const source = spawn(
      dragSource,
      [String(position.x + size.width / 2), String(position.y + size.height / 2), dropped],
      { env: profile.env(), stdio: "inherit" },
    );
    const sourceExit = new Promise<number | null>((done) => source.on("exit", done));

    const events = await waitFor(async () => {
      const seen = await page.execute<Array<[string, unknown]>>("return window.__drag");
      return seen.some(([event]) => event === "shell://drag-drop") && seen;
    }, "the drop");

    expect(await sourceExit).toBe(0);
    expect(events[0]?.[0]).toBe("shell://drag-over");
    expect(events.map(([event]) => event)).not.toContain("shell://drag-leave");
    expect(events.at(-1)).toEqual(["shell://drag-drop", { paths: [dropped] }]);
    expect(await page.url()).toBe(before);
    expect(await page.invoke("plugin:fs|read_text_file", { path: dropped })).toEqual({
      ok: true,
      value: "RIFF",
    });
  });
});
