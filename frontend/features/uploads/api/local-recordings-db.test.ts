import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installSqliteShell, type SqliteShell } from "../../../testing/sqlite-shell";
import { listLocalRecordings, statusUpdate } from "./local-recordings-db";

let sqlite: SqliteShell | undefined;

beforeEach(() => {
  for (const level of ["info", "warn", "error"] as const)
    vi.spyOn(console, level).mockImplementation(() => undefined);
});
afterEach(() => {
  sqlite?.shell.uninstall();
  vi.restoreAllMocks();
});

describe("the local recordings table", () => {
  it("reads null columns as their defaults", async () => {
    sqlite = installSqliteShell();
    sqlite.db.executeNow(
      "INSERT INTO local_recordings (id, created_at, local_audio_path, upload_status, gradient_data) VALUES ('r', 't', '/p', '', '{broken')",
    );
    expect((await listLocalRecordings())[0]).toMatchObject({
      title: "Untitled Recording",
      mimeType: "audio/wav",
      uploadStatus: "queued",
      gradientData: null,
      duration: 0,
    });
  });

  it.each([
    [{}, "UPDATE local_recordings SET upload_status = $1 WHERE id = $2", ["failed", "r"]],
    [
      { progress: 5, error: "x" },
      "UPDATE local_recordings SET upload_status = $1, upload_progress = $2, last_error = $3 WHERE id = $4",
      ["failed", 5, "x", "r"],
    ],
    [
      { error: null, lastAttempt: 9 },
      "UPDATE local_recordings SET upload_status = $1, last_error = $2, last_attempt = $3 WHERE id = $4",
      ["failed", null, 9, "r"],
    ],
  ])("builds the status update for %j", (options, query, values) => {
    expect(statusUpdate("r", "failed", options)).toEqual([query, values]);
  });
});
