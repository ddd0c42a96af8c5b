import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());

// The handle is module state: each test starts from a fresh module.
async function freshGetDatabase() {
  vi.resetModules();
  return (await import("./get-database")).getDatabase;
}

beforeEach(() => {
  vi.spyOn(console, "info").mockImplementation(() => undefined);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

const loads = () => shell?.calls.filter((call) => call.cmd === "plugin:sql|load") ?? [];

describe("getDatabase", () => {
  it("answers null in a plain browser without calling anything", async () => {
    const getDatabase = await freshGetDatabase();
    await expect(getDatabase()).resolves.toBeNull();
  });

  it("loads sqlite:murvel.db once for every caller, at the same time or later", async () => {
    shell = installFakeShell({ handle: (_, args) => (args as { db: string }).db });
    const getDatabase = await freshGetDatabase();

    const [first, second] = await Promise.all([getDatabase(), getDatabase()]);
    const third = await getDatabase();

    expect(first).not.toBeNull();
    expect(second).toBe(first);
    expect(third).toBe(first);
    expect(loads()).toEqual([{ cmd: "plugin:sql|load", args: { db: "sqlite:murvel.db" } }]);
  });

  it("fails the callers of a failed load and tries again on the next call", async () => {
    let attempts = 0;
    shell = installFakeShell({
      handle: (_, args) => {
        attempts += 1;
        if (attempts === 1) throw "unable to open database file";
        return (args as { db: string }).db;
      },
    });
    const getDatabase = await freshGetDatabase();

    const failed = await Promise.allSettled([getDatabase(), getDatabase()]);
    expect(failed).toEqual([
      { status: "rejected", reason: "unable to open database file" },
      { status: "rejected", reason: "unable to open database file" },
    ]);
    await expect(getDatabase()).resolves.not.toBeNull();
    expect(loads()).toHaveLength(2);
    expect(console.error).toHaveBeenCalledWith(
      "[Database] Failed to load sqlite:murvel.db:",
      "unable to open database file",
    );
  });
});
