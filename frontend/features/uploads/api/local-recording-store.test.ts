import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installSqliteShell, type SqliteShell } from "../../../testing/sqlite-shell";
import { generateRecordingGradient } from "../lib/gradient";
import { keepRecordingForUpload, reconcileLocalRecordings } from "./local-recording-store";
import { listLocalRecordings } from "./local-recordings-db";

let sqlite: SqliteShell | undefined;

beforeEach(() => {
  for (const level of ["info", "warn", "error"] as const)
    vi.spyOn(console, level).mockImplementation(() => undefined);
});
afterEach(() => {
  sqlite?.shell.uninstall();
  vi.restoreAllMocks();
});

const recording = (id: string) => ({
  id,
  userId: "u1",
  title: "Call",
  duration: 1500,
  size: 44,
  localAudioPath: `/d/${id}.wav`,
  mimeType: "audio/wav",
  gradientData: generateRecordingGradient(id),
});

describe("local recordings and their jobs", () => {
  it("writes the row and the job together, or neither", async () => {
    sqlite = installSqliteShell({ fail: (query) => query.startsWith("INSERT INTO upload_queue") });
    await expect(keepRecordingForUpload(recording("r1"))).rejects.toBe("injected failure");
    expect(sqlite.db.selectNow("SELECT id FROM local_recordings")).toEqual([]);

    sqlite.shell.uninstall();
    sqlite = installSqliteShell();
    await keepRecordingForUpload(recording("r1"));
    const [kept] = await listLocalRecordings();
    expect(kept).toMatchObject({ id: "r1", uploadStatus: "queued", userId: "u1", duration: 1500 });
    expect(kept?.gradientData).toEqual(generateRecordingGradient("r1"));
    expect(sqlite.db.selectNow("SELECT recording_id, status FROM upload_queue")).toEqual([
      { recording_id: "r1", status: "pending" },
    ]);
  });

  it("reconciles after a crash: queues rows without a job, finishes uploaded ones, leaves failed jobs", async () => {
    sqlite = installSqliteShell();
    for (const id of ["no-job", "uploaded", "failed-for-good", "nobody"])
      await keepRecordingForUpload(recording(id));
    sqlite.db.executeNow("DELETE FROM upload_queue WHERE recording_id IN ('no-job', 'nobody')");
    sqlite.db.executeNow("UPDATE local_recordings SET user_id = NULL WHERE id = 'nobody'");
    sqlite.db.executeNow(
      "UPDATE local_recordings SET upload_status = 'completed' WHERE id = 'uploaded'",
    );
    sqlite.db.executeNow(
      "UPDATE upload_queue SET status = 'failed' WHERE recording_id = 'failed-for-good'",
    );

    expect(await reconcileLocalRecordings()).toEqual({ finished: 1, queued: 1 });
    expect(
      sqlite.db.selectNow("SELECT recording_id, status FROM upload_queue ORDER BY recording_id"),
    ).toEqual([
      { recording_id: "failed-for-good", status: "failed" },
      { recording_id: "no-job", status: "pending" },
    ]);
    expect((await listLocalRecordings()).map((r) => r.id).sort()).toEqual([
      "failed-for-good",
      "no-job",
      "nobody",
    ]);
  });
});
