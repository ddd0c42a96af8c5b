import Sqlite from "better-sqlite3";
import { existsSync } from "node:fs";
import { createConnection } from "node:net";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { findAppPid, isRunning, launch, waitFor } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";

const DB = "sqlite:murvel.db";

// What a page or another process of the user can send that must neither end the app nor
// reach past what it is allowed.
describe("the running app under hostile input", () => {
  let app: RunningApp;
  let pid: number;

  beforeAll(async () => {
    app = await startApp();
    pid = await waitFor(() => findAppPid(app.profile), "the app's process");
  });

  afterAll(() => app?.stop());

  async function stillServes(): Promise<void> {
    expect(isRunning(pid)).toBe(true);
    const answer = await app.page.invoke("get_platform_info");
    expect(answer.ok).toBe(true);
  }

  it("refuses page SQL that reaches native code, other files, settings or the ledger", async () => {
    const { page, profile } = app;
    const cookies = join(profile.root, "cookies.sqlite");
    const other = new Sqlite(cookies);
    other.exec("CREATE TABLE moz_cookies (value TEXT); INSERT INTO moz_cookies VALUES ('secret');");
    other.close();
    const copy = join(profile.root, "copy.db");
    expect(await page.invoke("plugin:sql|load", { db: DB })).toEqual({ ok: true, value: DB });

    const attach = "ATTACH, DETACH and VACUUM are not allowed on this database";
    const ledger = "the migration ledger _sqlx_migrations is read-only";
    const cases: Array<[string, string, string]> = [
      [
        "select",
        "SELECT fts3_tokenizer('simple')",
        "the SQL function fts3_tokenizer is not allowed",
      ],
      [
        "select",
        "SELECT fts3_tokenizer('evil', x'4141414141414141')",
        "the SQL function fts3_tokenizer is not allowed",
      ],
      ["execute", "CREATE VIRTUAL TABLE f USING fts3(tokenize=evil)", "unknown tokenizer: evil"],
      ["execute", `ATTACH DATABASE '${cookies}' AS cookies`, attach],
      ["execute", `VACUUM INTO '${copy}'`, attach],
      [
        "execute",
        "PRAGMA writable_schema = ON",
        "PRAGMA writable_schema cannot be changed on this database",
      ],
      [
        "execute",
        "PRAGMA foreign_keys = OFF",
        "PRAGMA foreign_keys cannot be changed on this database",
      ],
      [
        "execute",
        "PRAGMA synchronous = OFF",
        "PRAGMA synchronous cannot be changed on this database",
      ],
      ["execute", "UPDATE _sqlx_migrations SET success = FALSE", ledger],
      [
        "execute",
        "INSERT INTO _sqlx_migrations (version, description, success, checksum, execution_time) VALUES (99, 'x', TRUE, X'00', 1)",
        ledger,
      ],
    ];
    for (const [command, query, error] of cases) {
      expect(await page.invoke(`plugin:sql|${command}`, { db: DB, query }), query).toEqual({
        ok: false,
        error,
      });
    }
    expect(existsSync(copy)).toBe(false);

    const kept = await page.invoke("plugin:sql|select", {
      db: DB,
      query:
        "SELECT (SELECT foreign_keys FROM pragma_foreign_keys) AS fk, count(*) AS n FROM _sqlx_migrations WHERE success",
    });
    expect(kept).toEqual({ ok: true, value: [{ fk: 1, n: 8 }] });
    await stillServes();
  });

  it("answers or drops IPC messages of the wrong shape and keeps serving", async () => {
    // The page's own channel, with the key the bridge puts on every message.
    const dropped = await app.page.evaluate<number>(`
      const original = JSON.stringify;
      let key;
      JSON.stringify = function (value, ...rest) {
        if (value && typeof value === "object" && "key" in value && "cmd" in value) key = value.key;
        return original.call(this, value, ...rest);
      };
      try { await window.__SHELL__.invoke("get_platform_info"); } finally { JSON.stringify = original; }
      const post = (text) => window.webkit.messageHandlers.shell_ipc.postMessage(text);
      const call = (payload) => JSON.stringify({ id: 900001, cmd: "get_platform_info", key, payload });
      const messages = [
        call({ kind: 7, data: {} }),
        call({ kind: { json: true }, data: {} }),
        call({ kind: null }),
        call([]),
        call({ kind: "bytes", data: 5 }),
        '{"id":900002,"cmd":"plugin:sql|select","key":"' + key + '","payload":{"kind":"json","data":' +
          "[".repeat(100000) + "]".repeat(100000) + "}}",
        "1",
        "[]",
        "null",
        "{",
      ];
      messages.forEach(post);
      return messages.length;
    `);
    expect(dropped).toBe(10);
    // Arguments of the wrong type are answered, not thrown.
    expect(await app.page.invoke("plugin:sql|select", { db: 5, query: [] })).toEqual({
      ok: false,
      error: "invalid type for key db, expected a string",
    });
    await stillServes();
  });

  it("drops malformed single-instance messages and still hands over a second start", async () => {
    const socket = join(app.profile.root, "runtime", "com.darnwick.murvel-desktop-app.sock");
    const send = (text: string) =>
      new Promise<void>((done) => {
        const client = createConnection(socket, () => client.end(text));
        client.on("close", () => done());
        client.on("error", () => done());
      });
    for (const text of [
      "1",
      "[]",
      "null",
      '{"args":["/bin/murvel"],"cwd":5}',
      '{"args":7}',
      "[".repeat(100000),
    ]) {
      await send(text);
    }
    await stillServes();

    const second = launch(app.profile, ["murvel://auth?x=1"]);
    expect(await second.exited).toBe(0);
    await stillServes();
  });
});
