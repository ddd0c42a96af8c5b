// The only code that changes upload_queue, the durable outbox of recordings to send. Outside
// the desktop shell there is no database: every function does nothing and answers nothing,
// false, 0 or an empty list.
import type { SqlDatabase } from "@shell/sql";
import { getDatabase } from "../../../shared/database/get-database";
import type { UploadAudioPayload, UploadOperation, UploadOperationStatus } from "../lib/types";

const TAG = "[UploadQueueDB]";
export const UPLOAD_AUDIO = "upload_audio";

export const nowSeconds = () => Math.floor(Date.now() / 1000);

interface OperationRow {
  id: string;
  type: string;
  recording_id: string;
  status: string | null;
  priority: number | null;
  retry_count: number | null;
  next_attempt_at: number | null;
  last_error: string | null;
  payload_json: string;
  created_at: number;
  updated_at: number;
}

function parsePayload(row: OperationRow): Partial<UploadAudioPayload> {
  try {
    const payload: unknown = JSON.parse(row.payload_json);
    if (typeof payload === "object" && payload !== null && !Array.isArray(payload))
      return payload as Partial<UploadAudioPayload>;
  } catch {
    // reported below
  }
  console.warn(`${TAG} Failed to parse payload for operation ${row.id}`);
  return {};
}

export function toOperation(row: OperationRow): UploadOperation {
  return {
    id: row.id,
    type: row.type,
    recordingId: row.recording_id,
    status: (row.status || "pending") as UploadOperationStatus,
    priority: row.priority ?? 0,
    retryCount: row.retry_count ?? 0,
    nextAttemptAt: row.next_attempt_at ?? null,
    lastError: row.last_error ?? null,
    payload: parsePayload(row),
    createdAt: row.created_at,
    updatedAt: row.updated_at,
  };
}

/** The payload's keys in their fixed order. */
function payloadJson(payload: UploadAudioPayload): string {
  const { userId, recordingId, localAudioPath, mimeType, size, duration, title, gradientData } =
    payload;
  const ordered: UploadAudioPayload = {
    userId,
    recordingId,
    localAudioPath,
    mimeType,
    size,
    duration,
    title,
    gradientData,
  };
  if (payload.createdOnServer) ordered.createdOnServer = true;
  return JSON.stringify(ordered);
}

export async function hasActiveOperation(recordingId: string, tx?: SqlDatabase): Promise<boolean> {
  const db = tx ?? (await getDatabase());
  if (!db) return false;
  const rows = await db.select<{ count: number }>(
    "SELECT COUNT(*) as count FROM upload_queue WHERE recording_id = $1 AND status IN ('pending', 'processing')",
    [recordingId],
  );
  return (rows[0]?.count ?? 0) > 0;
}

/** Inserts nothing while the recording has a pending or running job. */
export async function enqueueUpload(
  operationId: string,
  payload: UploadAudioPayload,
  priority = 0,
  tx?: SqlDatabase,
): Promise<boolean> {
  const db = tx ?? (await getDatabase());
  if (!db) return false;
  if (await hasActiveOperation(payload.recordingId, db)) {
    console.warn(
      `${TAG} Skipping duplicate enqueue for recording: ${payload.recordingId} (active operation already exists)`,
    );
    return false;
  }
  const now = nowSeconds();
  await db.execute(
    `INSERT INTO upload_queue (id, type, recording_id, status, priority, retry_count,
       next_attempt_at, last_error, payload_json, created_at, updated_at)
     VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)`,
    [
      operationId,
      UPLOAD_AUDIO,
      payload.recordingId,
      "pending",
      priority,
      0,
      now,
      null,
      payloadJson(payload),
      now,
      now,
    ],
  );
  console.info(`${TAG} Enqueued upload for recording: ${payload.recordingId}`);
  return true;
}

/**
 * Due pending jobs, highest priority first, then earliest due, then oldest. With `userId`,
 * only that user's jobs (and jobs that name no user): another account's recordings wait for
 * their owner to sign in.
 */
export async function getPendingOperations(
  limit = 10,
  userId?: string,
): Promise<UploadOperation[]> {
  const db = await getDatabase();
  if (!db) {
    console.info(`${TAG} getPendingOperations: No database available`);
    return [];
  }
  const now = nowSeconds();
  console.info(`${TAG} getPendingOperations: Querying with now=${now}, limit=${limit}`);
  const owner =
    userId === undefined
      ? ""
      : `AND (json_valid(payload_json) = 0
              OR json_extract(payload_json, '$.userId') IS NULL
              OR json_extract(payload_json, '$.userId') = $3)`;
  const rows = await db.select<OperationRow>(
    `SELECT * FROM upload_queue
     WHERE status = 'pending' AND (next_attempt_at IS NULL OR next_attempt_at <= $1) ${owner}
     ORDER BY priority DESC, next_attempt_at ASC, created_at ASC LIMIT $2`,
    userId === undefined ? [now, limit] : [now, limit, userId],
  );
  console.info(`${TAG} getPendingOperations: Found ${rows.length} rows`);
  return rows.map(toOperation);
}

export async function getLatestOperationForRecording(
  recordingId: string,
): Promise<UploadOperation | null> {
  const db = await getDatabase();
  if (!db) return null;
  const rows = await db.select<OperationRow>(
    "SELECT * FROM upload_queue WHERE recording_id = $1 ORDER BY created_at DESC LIMIT 1",
    [recordingId],
  );
  return rows[0] ? toOperation(rows[0]) : null;
}

export async function markOperationProcessing(id: string): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute("UPDATE upload_queue SET status = 'processing', updated_at = $1 WHERE id = $2", [
    nowSeconds(),
    id,
  ]);
  console.info(`${TAG} Marked operation ${id} as processing`);
}

/** Pending again at `nextAttemptAt`, or failed for good when it is null. */
export async function markOperationFailed(
  id: string,
  error: string,
  retryCount: number,
  nextAttemptAt: number | null,
): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  const status = nextAttemptAt === null ? "failed" : "pending";
  await db.execute(
    "UPDATE upload_queue SET status = $1, last_error = $2, retry_count = $3, next_attempt_at = $4, updated_at = $5 WHERE id = $6",
    [status, error, retryCount, nextAttemptAt, nowSeconds(), id],
  );
  console.info(
    `${TAG} Marked operation ${id} as ${status} (retry ${retryCount}, next attempt: ${nextAttemptAt})`,
  );
}

export async function markOperationPermanentlyFailed(id: string, error: string): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute(
    "UPDATE upload_queue SET status = 'failed', last_error = $1, next_attempt_at = NULL, updated_at = $2 WHERE id = $3",
    [error, nowSeconds(), id],
  );
  console.info(`${TAG} Marked operation ${id} as permanently failed: ${error}`);
}

/** Remembers that the backend holds the recording, so no later attempt creates it again. */
export async function markRecordingCreated(
  id: string,
  payload: Partial<UploadAudioPayload>,
): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  const stored = { ...payload, createdOnServer: true } as UploadAudioPayload;
  await db.execute("UPDATE upload_queue SET payload_json = $1, updated_at = $2 WHERE id = $3", [
    payloadJson(stored),
    nowSeconds(),
    id,
  ]);
}

export async function removeOperation(id: string, tx?: SqlDatabase): Promise<void> {
  const db = tx ?? (await getDatabase());
  if (!db) return;
  await db.execute("DELETE FROM upload_queue WHERE id = $1", [id]);
  console.info(`${TAG} Removed operation: ${id}`);
}

export async function removeOperationsForRecording(
  recordingId: string,
  tx?: SqlDatabase,
): Promise<void> {
  const db = tx ?? (await getDatabase());
  if (!db) return;
  await db.execute("DELETE FROM upload_queue WHERE recording_id = $1", [recordingId]);
  console.info(`${TAG} Removed operations for recording: ${recordingId}`);
}

/**
 * Due now, with a fresh series of attempts: a retry the user asked for must not be spent
 * after one failure because earlier attempts used up the count.
 */
export async function resetOperationForRetry(id: string): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  const now = nowSeconds();
  await db.execute(
    "UPDATE upload_queue SET status = 'pending', next_attempt_at = $1, last_error = NULL, retry_count = 0, updated_at = $2 WHERE id = $3",
    [now, now, id],
  );
  console.info(`${TAG} Reset operation ${id} for retry`);
}

export async function makePendingOperationsDueNow(): Promise<number> {
  const db = await getDatabase();
  if (!db) return 0;
  const now = nowSeconds();
  const result = await db.execute(
    "UPDATE upload_queue SET next_attempt_at = $1, updated_at = $2 WHERE status = 'pending' AND next_attempt_at > $3",
    [now, now, now],
  );
  const changed = result.rowsAffected || 0;
  if (changed > 0)
    console.info(`${TAG} Made ${changed} pending operations ready for immediate processing`);
  return changed;
}

export async function recoverStuckOperations(): Promise<number> {
  const db = await getDatabase();
  if (!db) return 0;
  const now = nowSeconds();
  const result = await db.execute(
    "UPDATE upload_queue SET status = 'pending', next_attempt_at = $1, updated_at = $2 WHERE status = 'processing'",
    [now, now],
  );
  const changed = result.rowsAffected || 0;
  if (changed > 0) console.info(`${TAG} Recovered ${changed} stuck operations`);
  return changed;
}
