// Keeping a finished recording for upload: its local row and its queue job are written in one
// transaction, and every start reconciles the two tables, so that no crash can leave a
// recording on this computer that is never sent.
import type { SqlDatabase } from "@shell/sql";
import { getDatabase } from "../../../shared/database/get-database";
import { newId } from "../lib/recording-names";
import type { GradientData, LocalRecording, UploadAudioPayload } from "../lib/types";
import { insertLocalRecording, toLocalRecording } from "./local-recordings-db";
import { enqueueUpload } from "./upload-queue-db";

const TAG = "[LocalRecordingStore]";
const UPLOADED = "completed";

export interface RecordingToKeep {
  id: string;
  userId: string;
  title: string;
  /** Milliseconds. */
  duration: number;
  size: number;
  localAudioPath: string;
  mimeType: string;
  gradientData: GradientData;
  /** ISO 8601; now by default. */
  createdAt?: string;
}

function payloadOf(recording: LocalRecording): UploadAudioPayload {
  return {
    userId: recording.userId ?? "",
    recordingId: recording.id,
    localAudioPath: recording.localAudioPath,
    mimeType: recording.mimeType,
    size: recording.size,
    duration: recording.duration,
    title: recording.title,
    gradientData: recording.gradientData,
  };
}

/** The audio file must already be saved. Does nothing outside the desktop shell. */
export async function keepRecordingForUpload(recording: RecordingToKeep): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  const createdAt = recording.createdAt ?? new Date().toISOString();
  const row: LocalRecording = {
    id: recording.id,
    title: recording.title,
    createdAt,
    recordingAt: createdAt,
    duration: recording.duration,
    size: recording.size,
    gradientData: recording.gradientData,
    localAudioPath: recording.localAudioPath,
    mimeType: recording.mimeType,
    uploadStatus: "queued",
    uploadProgress: 0,
    lastError: null,
    retryCount: 0,
    lastAttempt: null,
    userId: recording.userId,
  };
  await db.transaction(async (tx) => {
    await insertLocalRecording(row, tx);
    await enqueueUpload(newId(), payloadOf(row), 0, tx);
  });
}

async function finishUploadedRecordings(tx: SqlDatabase): Promise<number> {
  await tx.execute(
    "DELETE FROM upload_queue WHERE recording_id IN (SELECT id FROM local_recordings WHERE upload_status = $1)",
    [UPLOADED],
  );
  const removed = await tx.execute("DELETE FROM local_recordings WHERE upload_status = $1", [
    UPLOADED,
  ]);
  return removed.rowsAffected || 0;
}

async function queueRecordingsWithoutJob(tx: SqlDatabase): Promise<number> {
  const orphans = await tx.select<Parameters<typeof toLocalRecording>[0]>(
    `SELECT * FROM local_recordings l WHERE l.upload_status <> $1
       AND NOT EXISTS (SELECT 1 FROM upload_queue q WHERE q.recording_id = l.id)`,
    [UPLOADED],
  );
  let queued = 0;
  for (const recording of orphans.map(toLocalRecording)) {
    if (!recording.userId) {
      console.warn(`${TAG} Recording ${recording.id} names no user; it waits to be claimed`);
      continue;
    }
    if (await enqueueUpload(newId(), payloadOf(recording), 0, tx)) queued += 1;
  }
  return queued;
}

/**
 * Finishes what a crash interrupted: a recording whose upload completed loses its job and row
 * (its audio stays), and a recording kept without a job gets one.
 */
export async function reconcileLocalRecordings(): Promise<{ finished: number; queued: number }> {
  const db = await getDatabase();
  if (!db) return { finished: 0, queued: 0 };
  const result = await db.transaction(async (tx) => ({
    finished: await finishUploadedRecordings(tx),
    queued: await queueRecordingsWithoutJob(tx),
  }));
  if (result.finished > 0 || result.queued > 0)
    console.info(
      `${TAG} Reconciled: ${result.finished} uploaded recordings finished, ${result.queued} queued`,
    );
  return result;
}
