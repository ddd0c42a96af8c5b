import { afterEach, describe, expect, it } from "vitest";
import {
  appCacheDir,
  appConfigDir,
  appDataDir,
  basename,
  desktopDir,
  dirname,
  documentDir,
  downloadDir,
  extname,
  homeDir,
  isAbsolute,
  join,
  normalize,
  resolve,
  resolveDirectory,
  tempDir,
} from "./path";
import { installFakeShell, type FakeShell } from "./testing/fake-shell";

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());

describe("in the desktop shell", () => {
  it.each<[string, () => Promise<unknown>, string, Record<string, unknown>]>([
    ["appDataDir", appDataDir, "resolve_directory", { directory: "AppData" }],
    ["appConfigDir", appConfigDir, "resolve_directory", { directory: "AppConfig" }],
    ["appCacheDir", appCacheDir, "resolve_directory", { directory: "AppCache" }],
    ["desktopDir", desktopDir, "resolve_directory", { directory: "Desktop" }],
    ["documentDir", documentDir, "resolve_directory", { directory: "Document" }],
    ["downloadDir", downloadDir, "resolve_directory", { directory: "Download" }],
    ["homeDir", homeDir, "resolve_directory", { directory: "Home" }],
    ["tempDir", tempDir, "resolve_directory", { directory: "Temp" }],
    [
      "resolveDirectory",
      () => resolveDirectory("AppData", "local_recordings"),
      "resolve_directory",
      { directory: "AppData", path: "local_recordings" },
    ],
    ["join", () => join("/a", "b", "c.wav"), "join", { paths: ["/a", "b", "c.wav"] }],
    ["resolve", () => resolve("a", "../b"), "resolve", { paths: ["a", "../b"] }],
    ["normalize", () => normalize("/a/./b"), "normalize", { path: "/a/./b" }],
    ["dirname", () => dirname("/a/b"), "dirname", { path: "/a/b" }],
    ["basename", () => basename("/a/b.wav", ".wav"), "basename", { path: "/a/b.wav", ext: ".wav" }],
    ["extname", () => extname("/a/b.wav"), "extname", { path: "/a/b.wav" }],
    ["isAbsolute", () => isAbsolute("a"), "is_absolute", { path: "a" }],
  ])("%s calls plugin:path|%s", async (_, call, command, args) => {
    shell = installFakeShell({ handle: () => "/answer" });
    await expect(call()).resolves.toBe("/answer");
    expect(shell.calls).toEqual([{ cmd: `plugin:path|${command}`, args }]);
  });
});

describe("in a plain browser", () => {
  it.each<[string, () => Promise<unknown>]>([
    ["appDataDir", appDataDir],
    ["join", () => join("a", "b")],
  ])("%s fails with the plain error text", async (_, call) => {
    await expect(call()).rejects.toBe("desktop shell is not available");
  });
});
