import { afterEach, describe, expect, it } from "vitest";
import { open, save } from "./dialog";
import { installFakeShell, type FakeShell } from "./testing/fake-shell";

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());

const filters = [{ name: "Audio", extensions: ["mp3", "wav"] }];

describe("in the desktop shell", () => {
  it.each<[string, () => Promise<unknown>, string, Record<string, unknown>, unknown]>([
    [
      "save",
      () => save({ defaultPath: "notes.zip", filters, title: "Export" }),
      "save",
      { defaultPath: "notes.zip", filters, title: "Export" },
      "/home/ann/notes.zip",
    ],
    ["save cancelled", () => save(), "save", {}, null],
    ["open", () => open({ filters }), "open", { filters }, "/home/ann/a.mp3"],
    [
      "open several",
      () => open({ multiple: true, filters }),
      "open",
      { multiple: true, filters },
      ["/home/ann/a.mp3", "/home/ann/b.wav"],
    ],
    ["open a folder", () => open({ directory: true }), "open", { directory: true }, "/media/ann"],
  ])("%s calls plugin:dialog|%s and answers the choice", async (_, call, command, args, choice) => {
    shell = installFakeShell({ handle: () => choice });
    await expect(call()).resolves.toEqual(choice);
    expect(shell.calls).toEqual([{ cmd: `plugin:dialog|${command}`, args }]);
  });
});

describe("in a plain browser", () => {
  it.each<[string, () => Promise<unknown>]>([
    ["save", () => save({ defaultPath: "a.zip" })],
    ["open", () => open()],
  ])("%s fails with the plain error text", async (_, call) => {
    await expect(call()).rejects.toBe("desktop shell is not available");
  });
});
