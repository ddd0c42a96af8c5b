import Sqlite from "better-sqlite3";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { binary, findAppPid, isRunning, launch, Profile, waitFor } from "./harness/app";
import { type Session, WebKitDriver } from "./harness/webdriver";

const DB = "sqlite:murvel.db";

describe("murvel.db in the running app", () => {
  let profile: Profile;
  let driver: WebKitDriver | undefined;
  let page: Session | undefined;
  let dbFile: string;

  // Starts the app under a fresh WebDriver with the same profile every time.
  async function start(): Promise<Session> {
    driver?.stop();
    driver = await WebKitDriver.start(profile.env());
    const session = await driver.newSession(binary);
    await waitFor(
      () =>
        session.execute<boolean>("return document.readyState === 'complete' && !!window.__SHELL__"),
      "the page",
    );
    return session;
  }

  async function sql(
    session: Session,
    command: "execute" | "select",
    query: string,
    values: unknown[] = [],
  ) {
    const answer = await session.invoke(`plugin:sql|${command}`, { db: DB, query, values });
    if (!answer.ok) throw new Error(`${query}: ${String(answer.error)}`);
    return answer.value;
  }

  async function kill(): Promise<void> {
    const pid = await waitFor(() => findAppPid(profile), "the app's process");
    process.kill(pid, "SIGKILL");
    await waitFor(() => !isRunning(pid), "the killed app to go away");
    page = undefined;
  }

  beforeAll(() => {
    profile = new Profile();
    dbFile = join(profile.root, "config", "com.darnwick.murvel-desktop-app", "murvel.db");
  });

  afterAll(async () => {
    await page?.close().catch(() => undefined);
    driver?.stop();
    profile?.remove();
  });

  it("exists, migrated, before the page asks for it, at the path get_debug_info names", async () => {
    page = await start();
    const debug = await page.invoke("get_debug_info");
    expect((debug.value as { db_path: string }).db_path).toBe(dbFile);
    expect(existsSync(dbFile)).toBe(true);

    const loaded = await page.invoke("plugin:sql|load", { db: DB });
    expect(loaded).toEqual({ ok: true, value: DB });
    expect(
      await sql(page, "select", "SELECT version, success FROM _sqlx_migrations ORDER BY version"),
    ).toEqual([1, 2, 3, 4, 5, 6, 7, 8].map((version) => ({ version, success: 1 })));
  });

  it("keeps committed rows through a SIGKILL, drops the uncommitted one, and stays intact", async () => {
    page ??= await start();
    const title = `"quoted" it's; DROP TABLE recordings; --`;
    expect(
      await sql(page, "execute", "INSERT INTO recordings (id, title) VALUES ($1, $2)", [
        "committed",
        title,
      ]),
    ).toEqual({
      rowsAffected: 1,
      lastInsertId: 1,
    });
    await sql(page, "execute", "BEGIN");
    await sql(page, "execute", "INSERT INTO recordings (id, title) VALUES ($1, $2)", [
      "in-flight",
      "never committed",
    ]);
    // The open transaction has written its journal next to the database: the kill lands mid-write.
    expect(existsSync(`${dbFile}-journal`)).toBe(true);

    await kill();
    page = await start();

    expect(await sql(page, "select", "SELECT id, title FROM recordings ORDER BY id")).toEqual([
      { id: "committed", title },
    ]);
    expect(await sql(page, "select", "PRAGMA integrity_check")).toEqual([
      { integrity_check: "ok" },
    ]);
    expect(await sql(page, "select", "SELECT count(*) AS n FROM _sqlx_migrations")).toEqual([
      { n: 8 },
    ]);
  });

  it("refuses to start, with code 101 and the reason, when a recorded migration was changed", async () => {
    if (page) await kill();
    const file = new Sqlite(dbFile);
    file.prepare("UPDATE _sqlx_migrations SET checksum = X'00' WHERE version = 3").run();
    file.close();

    const run = launch(profile);
    expect(await run.exited).toBe(101);
    expect(run.output()).toContain(
      "error while building the application: plugin sql: sqlite:murvel.db: migration 3 " +
        "(create_ask_murvel_sessions_table) was applied with a different SQL text (checksum mismatch)",
    );
  });
});
