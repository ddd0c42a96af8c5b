// The only code that changes local_recordings: one row per recording kept on this computer
// until the server has its audio. Outside the desktop shell there is no database and every
// function does nothing.
import type { SqlDatabase } from "@shell/sql";
import { getDatabase } from "../../../shared/database/get-database";
import { parseJsonOrNull } from "../../../shared/local-cache/json-columns";
import type { GradientData, LocalRecording, LocalUploadStatus } from "../lib/types";

const TAG = "[LocalRecordingsDB]";

interface LocalRecordingRow {
  id: string;
  title: string | null;
  created_at: string;
  recording_at: string | null;
  duration: number | null;
  size: number | null;
  gradient_data: string | null;
  local_audio_path: string;
  mime_type: string | null;
  upload_status: string | null;
  upload_progress: number | null;
  last_error: string | null;
  retry_count: number | null;
  last_attempt: number | null;
  user_id: string | null;
}

export function toLocalRecording(row: LocalRecordingRow): LocalRecording {
  return {
    id: row.id,
    title: row.title ?? "Untitled Recording",
    createdAt: row.created_at,
    recordingAt: row.recording_at ?? null,
    duration: row.duration ?? 0,
    size: row.size ?? 0,
    gradientData: parseJsonOrNull<GradientData>(row.gradient_data),
    localAudioPath: row.local_audio_path,
    mimeType: row.mime_type ?? "audio/wav",
    uploadStatus: (row.upload_status || "queued") as LocalUploadStatus,
    uploadProgress: row.upload_progress ?? 0,
    lastError: row.last_error ?? null,
    retryCount: row.retry_count ?? 0,
    lastAttempt: row.last_attempt ?? null,
    userId: row.user_id ?? null,
  };
}

/** `tx`: a transaction to join; by default the app's database. */
export async function insertLocalRecording(
  record: LocalRecording,
  tx?: SqlDatabase,
): Promise<void> {
  const db = tx ?? (await getDatabase());
  if (!db) return;
  await db.execute(
    `INSERT INTO local_recordings (id, title, created_at, recording_at, duration, size,
       gradient_data, local_audio_path, mime_type, upload_status, upload_progress, last_error,
       retry_count, last_attempt, user_id)
     VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15)`,
    [
      record.id,
      record.title,
      record.createdAt,
      record.recordingAt ?? null,
      record.duration,
      record.size,
      record.gradientData ? JSON.stringify(record.gradientData) : null,
      record.localAudioPath,
      record.mimeType,
      record.uploadStatus,
      record.uploadProgress,
      record.lastError ?? null,
      record.retryCount,
      record.lastAttempt ?? null,
      record.userId ?? null,
    ],
  );
  console.info(`${TAG} Inserted local recording: ${record.id}`);
}

/** Newest first; empty outside the desktop shell. */
export async function listLocalRecordings(): Promise<LocalRecording[]> {
  const db = await getDatabase();
  if (!db) return [];
  const rows = await db.select<LocalRecordingRow>(
    "SELECT * FROM local_recordings ORDER BY created_at DESC",
  );
  return rows.map(toLocalRecording);
}

export async function getLocalRecording(id: string): Promise<LocalRecording | null> {
  const db = await getDatabase();
  if (!db) return null;
  const rows = await db.select<LocalRecordingRow>("SELECT * FROM local_recordings WHERE id = $1", [
    id,
  ]);
  return rows[0] ? toLocalRecording(rows[0]) : null;
}

export interface StatusOptions {
  progress?: number | null;
  error?: string | null;
  retryCount?: number | null;
  lastAttempt?: number | null;
}

const OPTION_COLUMNS: [keyof StatusOptions, string][] = [
  ["progress", "upload_progress"],
  ["error", "last_error"],
  ["retryCount", "retry_count"],
  ["lastAttempt", "last_attempt"],
];

/** The statement: upload_status first, then only the options given (null counts as given). */
export function statusUpdate(
  id: string,
  status: LocalUploadStatus,
  options: StatusOptions = {},
): [string, unknown[]] {
  const sets = ["upload_status = $1"];
  const values: unknown[] = [status];
  for (const [option, column] of OPTION_COLUMNS) {
    if (option in options && options[option] !== undefined) {
      values.push(options[option]);
      sets.push(`${column} = $${values.length}`);
    }
  }
  values.push(id);
  return [`UPDATE local_recordings SET ${sets.join(", ")} WHERE id = $${values.length}`, values];
}

export async function updateLocalRecordingStatus(
  id: string,
  status: LocalUploadStatus,
  options: StatusOptions = {},
): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  const [query, values] = statusUpdate(id, status, options);
  await db.execute(query, values);
  console.info(`${TAG} Updated status for ${id}: ${status}`);
}

export async function updateLocalRecordingProgress(id: string, progress: number): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.execute("UPDATE local_recordings SET upload_progress = $1 WHERE id = $2", [
    progress,
    id,
  ]);
}

export async function deleteLocalRecording(id: string, tx?: SqlDatabase): Promise<void> {
  const db = tx ?? (await getDatabase());
  if (!db) return;
  await db.execute("DELETE FROM local_recordings WHERE id = $1", [id]);
  console.info(`${TAG} Deleted local recording: ${id}`);
}
