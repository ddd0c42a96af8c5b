import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installSqliteShell, type SqliteShell } from "../../../testing/sqlite-shell";
import { wipeLocalTables } from "./wipe-local-tables";

let sqlite: SqliteShell | undefined;
beforeEach(() => vi.spyOn(console, "info").mockImplementation(() => undefined));
afterEach(() => sqlite?.shell.uninstall());

const CACHE_TABLES = [
  "ask_murvel_messages",
  "ask_murvel_sessions",
  "recording_details",
  "recordings",
  "meetings",
];

// Local recordings in every upload state, each with a queued job.
const UPLOAD_STATES: [string, string, boolean][] = [
  ["queued", "rec-queued", true],
  ["uploading", "rec-uploading", true],
  ["failed", "rec-failed", true],
  ["completed", "rec-completed", false],
];

function seedEveryTable(db: SqliteShell["db"]): void {
  db.executeNow(
    "INSERT INTO ask_murvel_sessions (id, created_at, updated_at) VALUES ('s', 't', 't')",
  );
  db.executeNow(
    "INSERT INTO ask_murvel_messages (id, session_id, role, content) VALUES ('m', 's', 'user', 'q')",
  );
  db.executeNow("INSERT INTO recording_details (recording_id, data_json) VALUES ('r', '{}')");
  db.executeNow("INSERT INTO recordings (id) VALUES ('r')");
  db.executeNow("INSERT INTO meetings (id) VALUES ('e')");
  for (const [status, id] of UPLOAD_STATES) {
    db.executeNow(
      "INSERT INTO local_recordings (id, created_at, local_audio_path, upload_status) VALUES ($1, 't', $2, $3)",
      [id, `/data/local_recordings/${id}.webm`, status],
    );
    db.executeNow(
      "INSERT INTO upload_queue (id, type, recording_id, payload_json) VALUES ($1, 'upload', $2, '{}')",
      [`job-${id}`, id],
    );
  }
  // A job whose local row is gone: nothing proves it was uploaded.
  db.executeNow(
    "INSERT INTO upload_queue (id, type, recording_id, payload_json) VALUES ('job-orphan', 'upload', 'gone', '{}')",
  );
}

describe("wipeLocalTables", () => {
  it("empties the cache tables but keeps every recording that is not uploaded yet", async () => {
    sqlite = installSqliteShell();
    seedEveryTable(sqlite.db);

    await wipeLocalTables();

    for (const table of CACHE_TABLES) {
      expect(sqlite.db.selectNow(`SELECT count(*) AS n FROM ${table}`), table).toEqual([{ n: 0 }]);
    }
    const pending = UPLOAD_STATES.filter(([, , kept]) => kept).map(([, id]) => id);
    expect(sqlite.db.selectNow("SELECT id FROM local_recordings ORDER BY id")).toEqual(
      pending.sort().map((id) => ({ id })),
    );
    expect(sqlite.db.selectNow("SELECT id FROM upload_queue ORDER BY id")).toEqual(
      ["job-orphan", ...pending.map((id) => `job-${id}`)].sort().map((id) => ({ id })),
    );
  });

  it("wipes nothing when one statement fails", async () => {
    sqlite = installSqliteShell({ fail: (query) => query.startsWith("DELETE FROM meetings") });
    seedEveryTable(sqlite.db);

    await expect(wipeLocalTables()).rejects.toBe("injected failure");

    for (const table of CACHE_TABLES) {
      expect(sqlite.db.selectNow(`SELECT count(*) AS n FROM ${table}`), table).toEqual([{ n: 1 }]);
    }
  });

  it("does nothing outside the desktop shell", async () => {
    await expect(wipeLocalTables()).resolves.toBeUndefined();
  });
});
