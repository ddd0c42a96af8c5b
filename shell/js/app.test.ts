import { afterEach, describe, expect, it } from "vitest";
import { getIdentifier, getName, getVersion } from "./app";
import { installFakeShell, type FakeShell } from "./testing/fake-shell";

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());

describe("in the desktop shell", () => {
  it.each<[string, () => Promise<unknown>, string, Record<string, unknown> | undefined]>([
    ["getVersion", () => getVersion(), "plugin:app|version", undefined],
    ["getName", () => getName(), "plugin:app|name", undefined],
    ["getIdentifier", () => getIdentifier(), "plugin:app|identifier", undefined],
  ])("%s calls %s", async (_, call, cmd, args) => {
    shell = installFakeShell();
    await call();
    expect(shell.calls).toEqual([{ cmd, args }]);
  });
});

describe("in a plain browser", () => {
  it.each([["getVersion", getVersion]])("%s rejects with the plain error text", async (_, call) => {
    await expect(call()).rejects.toBe("desktop shell is not available");
  });
});
