import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { NetworkRequesterError } from "../../../shared/api/network-requester";
import { installSqliteShell, type SqliteShell } from "../../../testing/sqlite-shell";
import { keepRecordingForUpload, reconcileLocalRecordings } from "../api/local-recording-store";
import * as local from "../api/local-recordings-db";
import * as queue from "../api/upload-queue-db";
import { generateRecordingGradient } from "./gradient";
import type { UploadWorkerEvent } from "./types";
import { createUploadQueueWorker, type UploadWorkerDependencies } from "./upload-queue-worker";

// The worker on the app's real tables (an in-memory SQLite with the app's schema), with the
// backend, the native upload and the network faked, and a fake clock.
let sqlite: SqliteShell;
const START = Date.UTC(2026, 0, 5, 9, 0, 0);

type Outcome = "ok" | unknown;
interface Script {
  create: Outcome[];
  presign: Outcome[];
  put: Outcome[];
}

function harness(script: Partial<Script> = {}) {
  const plan: Script = { create: [], presign: [], put: [], ...script };
  const calls: string[] = [];
  const events: UploadWorkerEvent[] = [];
  let online = true;
  const onlineHandlers = new Set<() => void>();
  // A promise outcome is an answer that has not come yet (or never comes).
  const next = async (list: Outcome[]) => {
    const outcome = list.shift() ?? "ok";
    if (outcome instanceof Promise) return outcome;
    if (outcome !== "ok") throw outcome;
  };
  let signed = 0;
  const deps: UploadWorkerDependencies = {
    queue,
    local,
    api: {
      createRecording: vi.fn(async (input) => {
        calls.push(`create ${input.recordingId} ${input.cloudUrl}`);
        await next(plan.create);
        return { id: input.recordingId };
      }),
      getPresignedUploadUrl: vi.fn(async (id: string, key: string) => {
        calls.push(`presign ${id}`);
        await next(plan.presign);
        signed += 1;
        return {
          signedUrl: `https://s3.example/${key}?X-Amz-Signature=sig${signed}`,
          fileName: key,
          expiresIn: 900,
        };
      }),
    },
    reconcile: reconcileLocalRecordings,
    uploadFile: vi.fn(async (path: string, url: string) => {
      calls.push(`put ${path} ${url}`);
      await next(plan.put);
    }),
    audioFileExists: vi.fn(async (path: string) => !path.includes("missing")),
    isDesktop: () => true,
    isOnline: () => online,
    onOnline(handler) {
      onlineHandlers.add(handler);
      return () => onlineHandlers.delete(handler);
    },
    now: () => Date.now(),
  };
  const worker = createUploadQueueWorker(deps);
  worker.subscribeUploadWorkerEvents((event) => {
    if (event.type !== "progress") events.push(event);
  });
  return {
    worker,
    calls,
    events,
    deps,
    goOffline: () => (online = false),
    goOnline: () => {
      online = true;
      onlineHandlers.forEach((handler) => handler());
    },
  };
}

async function keep(id: string, userId = "u1", path = `/data/local_recordings/${id}.wav`) {
  await keepRecordingForUpload({
    id,
    userId,
    title: `Title ${id}`,
    duration: 61_999,
    size: 2_000_000,
    localAudioPath: path,
    mimeType: "audio/wav",
    gradientData: generateRecordingGradient(id),
  });
}

const job = (id: string) =>
  sqlite.db.selectNow<{
    status: string;
    retry_count: number;
    next_attempt_at: number;
    last_error: string | null;
  }>(
    "SELECT status, retry_count, next_attempt_at, last_error FROM upload_queue WHERE recording_id = $1",
    [id],
  )[0];
const row = (id: string) =>
  sqlite.db.selectNow<{ upload_status: string; retry_count: number; last_error: string | null }>(
    "SELECT upload_status, retry_count, last_error FROM local_recordings WHERE id = $1",
    [id],
  )[0];
const seconds = () => Math.floor(Date.now() / 1000);

/** Moves the clock to the job's next attempt and runs one pass. */
async function nextAttempt(worker: ReturnType<typeof harness>["worker"], id: string) {
  const due = job(id)?.next_attempt_at ?? seconds();
  vi.setSystemTime(due * 1000);
  await worker.processQueue();
}

beforeEach(() => {
  vi.useFakeTimers({
    toFake: ["setInterval", "clearInterval", "setTimeout", "clearTimeout", "Date"],
  });
  vi.setSystemTime(START);
  for (const level of ["info", "warn", "error"] as const)
    vi.spyOn(console, level).mockImplementation(() => undefined);
  sqlite = installSqliteShell();
});
afterEach(() => {
  sqlite.shell.uninstall();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const serverError = new NetworkRequesterError(
  "POST /api/v1/recordings failed with status 500",
  500,
);
const storage403 =
  "S3 upload failed with status 403 Forbidden: <Error><Code>AccessDenied</Code></Error>";

describe("the upload queue worker", () => {
  it("sends a kept recording: create, presign, native PUT; both rows go, the audio stays", async () => {
    const h = harness();
    await keep("r1");
    await h.worker.startWorker({ userId: "u1" });

    expect(h.calls).toEqual([
      "create r1 u1/recordings/r1.wav",
      "presign r1",
      "put /data/local_recordings/r1.wav https://s3.example/u1/recordings/r1.wav?X-Amz-Signature=sig1",
    ]);
    expect(h.deps.api.createRecording).toHaveBeenCalledWith(
      expect.objectContaining({ duration: 61, size: 2_000_000 }),
    );
    expect(job("r1")).toBeUndefined();
    expect(row("r1")).toBeUndefined();
    expect(h.events.map((e) => e.type)).toEqual(["status", "completed"]);
  });

  it("follows the back-off schedule of a create that keeps answering 500, then gives up", async () => {
    const h = harness({ create: Array(5).fill(serverError) });
    await keep("r1");
    await h.worker.startWorker({ userId: "u1" });
    const schedule: [number, string, number][] = [];
    for (let attempt = 1; attempt <= 5; attempt += 1) {
      const failedAt = seconds();
      const state = job("r1")!;
      schedule.push([
        state.retry_count,
        state.status,
        state.next_attempt_at === null ? -1 : state.next_attempt_at - failedAt,
      ]);
      if (attempt < 5) await nextAttempt(h.worker, "r1");
    }
    expect(schedule).toEqual([
      [1, "pending", 60],
      [2, "pending", 120],
      [3, "pending", 240],
      [4, "pending", 480],
      [4, "failed", -1],
    ]);
    expect(row("r1")).toMatchObject({ upload_status: "failed", retry_count: 5 });
    expect(h.events.filter((e) => e.type === "failed").map((e) => e.data)).toEqual([
      ...[1, 2, 3, 4].map((retryCount) => ({
        error: serverError.message,
        retryCount,
        willRetry: true,
      })),
      { error: serverError.message, retryCount: 5, willRetry: false },
    ]);
  });

  it.each([
    [
      "the create answers 401",
      {
        create: [new NetworkRequesterError("POST /api/v1/recordings failed with status 401", 401)],
      },
    ],
    [
      "the presign answers 404",
      {
        presign: [new NetworkRequesterError("POST /api/v1/storage/r1 failed with status 404", 404)],
      },
    ],
    ["the storage answers 403 to a fresh URL too", { put: [storage403, storage403] }],
  ])("ends the job at once when %s", async (_what, script) => {
    const h = harness(script);
    await keep("r1");
    await h.worker.startWorker({ userId: "u1" });
    expect(job("r1")).toMatchObject({ status: "failed", next_attempt_at: null });
    expect(row("r1")).toMatchObject({ upload_status: "failed", retry_count: 1 });
    expect(h.events.at(-1)).toMatchObject({
      type: "failed",
      data: { retryCount: 1, willRetry: false },
    });
  });

  it("asks for a fresh URL when the storage refuses one, and sends with it", async () => {
    const h = harness({ put: [storage403] });
    await keep("r1");
    await h.worker.startWorker({ userId: "u1" });
    expect(h.calls.filter((c) => c.startsWith("presign"))).toHaveLength(2);
    expect(h.calls.at(-1)).toContain("X-Amz-Signature=sig2");
    expect(job("r1")).toBeUndefined();
  });

  it("goes on to the upload when the backend already has the recording (409)", async () => {
    const h = harness({
      create: [new NetworkRequesterError("POST /api/v1/recordings failed with status 409", 409)],
    });
    await keep("r1");
    await h.worker.startWorker({ userId: "u1" });
    expect(h.calls.map((c) => c.split(" ")[0])).toEqual(["create", "presign", "put"]);
    expect(job("r1")).toBeUndefined();
  });

  it("uses no attempt while offline and sends when the connection returns", async () => {
    const h = harness({ put: ["Upload request failed: Couldn't connect to server"] });
    await keep("r1");
    h.goOffline();
    await h.worker.startWorker({ userId: "u1" });
    expect(job("r1")).toMatchObject({ status: "pending", retry_count: 0 });
    expect(row("r1")).toMatchObject({ upload_status: "queued", retry_count: 0 });

    vi.setSystemTime(START + 5_000);
    h.goOnline();
    await vi.waitFor(() => expect(job("r1")).toBeUndefined());
    // The backend was asked to create the recording once, not on every attempt.
    expect(h.calls.filter((c) => c.startsWith("create"))).toHaveLength(1);
  });

  it("gives a manual retry a fresh series of attempts", async () => {
    const h = harness({
      put: Array(6).fill("S3 upload failed with status 503 Service Unavailable: "),
    });
    await keep("r1");
    await h.worker.startWorker({ userId: "u1" });
    for (let attempt = 2; attempt <= 5; attempt += 1) await nextAttempt(h.worker, "r1");
    expect(job("r1")).toMatchObject({ status: "failed", retry_count: 4 });

    const [operation] = sqlite.db.selectNow<{ id: string }>("SELECT id FROM upload_queue");
    await queue.resetOperationForRetry(operation!.id);
    await h.worker.processQueue();
    // One more failure is retried, not final.
    expect(job("r1")).toMatchObject({ status: "pending", retry_count: 1 });
  });

  it("keeps draining while due jobs remain, and leaves another user's jobs alone", async () => {
    const h = harness();
    for (const id of ["a", "b", "c"]) await keep(id);
    await keep("theirs", "u2");
    await h.worker.startWorker({ userId: "u1" });
    expect(h.calls.filter((c) => c.startsWith("put")).map((c) => c.split(" ")[1])).toEqual([
      "/data/local_recordings/a.wav",
      "/data/local_recordings/b.wav",
      "/data/local_recordings/c.wav",
    ]);
    expect(job("theirs")).toMatchObject({ status: "pending" });
  });

  it("keeps a presigned URL's signature out of last_error, the local row and the log", async () => {
    const leak =
      "Upload request failed: timed out (https://s3.example/u1/r1.wav?X-Amz-Signature=topsecret)";
    const h = harness({ put: [leak] });
    await keep("r1");
    await h.worker.startWorker({ userId: "u1" });
    expect(job("r1")?.last_error).toBe(
      "Upload request failed: timed out (https://s3.example/u1/r1.wav?…)",
    );
    expect(row("r1")?.last_error).not.toContain("topsecret");
    const logged = [console.info, console.warn, console.error].flatMap((fn) =>
      vi.mocked(fn).mock.calls.map((args) => args.map(String).join(" ")),
    );
    expect(logged.filter((line) => line.includes("topsecret"))).toEqual([]);
  });

  it("after a crash creates nothing twice and finishes an upload that completed", async () => {
    // Killed mid-upload: the job stayed "processing" after the recording was created.
    const first = harness({ put: [new Promise(() => undefined)] });
    await keep("r1");
    void first.worker.startWorker({ userId: "u1" });
    await vi.waitFor(() => expect(first.calls).toHaveLength(3));
    first.worker.stopWorker();

    // Killed after the upload, before the rows were removed.
    await keep("r2");
    sqlite.db.executeNow("UPDATE local_recordings SET upload_status = 'completed' WHERE id = 'r2'");
    sqlite.db.executeNow("UPDATE upload_queue SET status = 'processing' WHERE recording_id = 'r2'");

    const restarted = harness();
    await restarted.worker.startWorker({ userId: "u1" });
    expect(restarted.calls.map((c) => c.split(" ").slice(0, 2).join(" "))).toEqual([
      "presign r1",
      "put /data/local_recordings/r1.wav",
    ]);
    expect(sqlite.db.selectNow("SELECT id FROM upload_queue")).toEqual([]);
    expect(sqlite.db.selectNow("SELECT id FROM local_recordings")).toEqual([]);
  });

  it("retries a missing audio file like any failure, and queues a kept recording that lost its job", async () => {
    const h = harness();
    await keep("gone", "u1", "/data/local_recordings/missing.wav");
    sqlite.db.executeNow("DELETE FROM upload_queue");
    await h.worker.startWorker({ userId: "u1" });
    expect(job("gone")).toMatchObject({
      status: "pending",
      retry_count: 1,
      last_error: "Audio file not found: /data/local_recordings/missing.wav",
    });
  });
});
