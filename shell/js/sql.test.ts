import { afterEach, describe, expect, it } from "vitest";
import { Database } from "./sql";
import { installFakeShell, type FakeShell } from "./testing/fake-shell";

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());

describe("Database in the desktop shell", () => {
  it("loads by URL and sends every statement with that URL and its values", async () => {
    shell = installFakeShell({
      handle: (cmd) =>
        ({
          "plugin:sql|load": "sqlite:app.db",
          "plugin:sql|select": [{ id: "a", title: null }],
          "plugin:sql|execute": { rowsAffected: 1, lastInsertId: 7 },
          "plugin:sql|close": true,
        })[cmd],
    });

    const db = await Database.load("sqlite:app.db");
    const rows = await db.select<{ id: string; title: string | null }>(
      "SELECT id, title FROM recordings WHERE id = $1",
      ["a"],
    );
    const result = await db.execute("DELETE FROM recordings");
    const closed = await db.close();

    expect(rows).toEqual([{ id: "a", title: null }]);
    expect(result).toEqual({ rowsAffected: 1, lastInsertId: 7 });
    expect(closed).toBe(true);
    expect(shell.calls).toEqual([
      { cmd: "plugin:sql|load", args: { db: "sqlite:app.db" } },
      {
        cmd: "plugin:sql|select",
        args: {
          db: "sqlite:app.db",
          query: "SELECT id, title FROM recordings WHERE id = $1",
          values: ["a"],
        },
      },
      {
        cmd: "plugin:sql|execute",
        args: { db: "sqlite:app.db", query: "DELETE FROM recordings", values: [] },
      },
      { cmd: "plugin:sql|close", args: { db: "sqlite:app.db" } },
    ]);
  });

  it("rejects with the native error text", async () => {
    shell = installFakeShell({
      handle: (cmd) => {
        if (cmd === "plugin:sql|select") throw "no such table: nope";
        return "sqlite:app.db";
      },
    });
    const db = await Database.load("sqlite:app.db");
    await expect(db.select("SELECT * FROM nope")).rejects.toBe("no such table: nope");
  });
});

describe("Database in a plain browser", () => {
  it("cannot be loaded", async () => {
    await expect(Database.load("sqlite:app.db")).rejects.toBe("desktop shell is not available");
  });
});
