import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installSqliteShell, type SqliteShell } from "../../../testing/sqlite-shell";
import type { UploadAudioPayload } from "../lib/types";
import {
  enqueueUpload,
  getPendingOperations,
  markOperationFailed,
  recoverStuckOperations,
  toOperation,
} from "./upload-queue-db";

let sqlite: SqliteShell;
const NOW = 1_800_000_000;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(NOW * 1000);
  for (const level of ["info", "warn"] as const)
    vi.spyOn(console, level).mockImplementation(() => undefined);
  sqlite = installSqliteShell();
});
afterEach(() => {
  sqlite.shell.uninstall();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const payload = (recordingId: string, userId = "u1"): UploadAudioPayload => ({
  userId,
  recordingId,
  localAudioPath: `/d/${recordingId}.wav`,
  mimeType: "audio/wav",
  size: 1,
  duration: 1000,
  title: "t",
  gradientData: null,
});

function insert(
  id: string,
  fields: {
    status?: string;
    next?: number | null;
    created?: number;
    priority?: number;
    json?: string;
  },
) {
  sqlite.db.executeNow(
    "INSERT INTO upload_queue (id, type, recording_id, status, priority, next_attempt_at, payload_json, created_at, updated_at) VALUES ($1, 'upload_audio', $1, $2, $3, $4, $5, $6, $6)",
    [
      id,
      fields.status ?? "pending",
      fields.priority ?? 0,
      fields.next ?? null,
      fields.json ?? JSON.stringify(payload(id)),
      fields.created ?? NOW - 100,
    ],
  );
}

describe("the upload queue table", () => {
  it("selects due pending jobs by priority, then due time, then age", async () => {
    insert("due-now", { next: NOW, created: NOW - 1 });
    insert("due-later", { next: NOW + 1 });
    insert("never-scheduled", { next: null, created: NOW - 5 });
    insert("older-same-time", { next: NOW, created: NOW - 9 });
    insert("urgent", { next: NOW, priority: 5 });
    insert("running", { status: "processing", next: 0 });
    insert("given-up", { status: "failed", next: 0 });
    insert("earliest", { next: NOW - 60 });
    insert("someone-else", { next: 0, json: JSON.stringify(payload("x", "u2")) });

    const ids = (await getPendingOperations(10, "u1")).map((operation) => operation.id);
    expect(ids).toEqual(["urgent", "never-scheduled", "earliest", "older-same-time", "due-now"]);
    expect((await getPendingOperations(2)).map((operation) => operation.id)).toEqual([
      "urgent",
      "never-scheduled",
    ]);
  });

  it("enqueues once per recording while a job is pending or running, again after it failed", async () => {
    expect(await enqueueUpload("op1", payload("r1"))).toBe(true);
    expect(await enqueueUpload("op2", payload("r1"))).toBe(false);
    sqlite.db.executeNow("UPDATE upload_queue SET status = 'processing'");
    expect(await enqueueUpload("op3", payload("r1"))).toBe(false);
    await markOperationFailed("op1", "gone", 5, null);
    expect(await enqueueUpload("op4", payload("r1"))).toBe(true);
    expect(
      sqlite.db.selectNow(
        "SELECT id, status, retry_count, next_attempt_at FROM upload_queue ORDER BY id",
      ),
    ).toEqual([
      { id: "op1", status: "failed", retry_count: 5, next_attempt_at: null },
      { id: "op4", status: "pending", retry_count: 0, next_attempt_at: NOW },
    ]);
    // The payload keeps its keys in their fixed order.
    const [stored] = sqlite.db.selectNow<{ payload_json: string }>(
      "SELECT payload_json FROM upload_queue WHERE id = 'op4'",
    );
    expect(Object.keys(JSON.parse(stored?.payload_json ?? "{}") as object)).toEqual([
      "userId",
      "recordingId",
      "localAudioPath",
      "mimeType",
      "size",
      "duration",
      "title",
      "gradientData",
    ]);
  });

  it("reads broken payloads as empty and null columns as their defaults; recovers stuck jobs", async () => {
    insert("broken", { json: "{not json", status: "processing", next: NOW + 500 });
    const [raw] = sqlite.db.selectNow<Parameters<typeof toOperation>[0]>(
      "SELECT * FROM upload_queue",
    );
    expect(toOperation({ ...raw!, status: "", priority: null, retry_count: null })).toMatchObject({
      status: "pending",
      priority: 0,
      retryCount: 0,
      payload: {},
    });
    expect(await recoverStuckOperations()).toBe(1);
    // A broken payload names no user, so it is not hidden from any worker; it then fails visibly.
    expect((await getPendingOperations(10, "u1")).map((operation) => operation.id)).toEqual([
      "broken",
    ]);
  });
});
