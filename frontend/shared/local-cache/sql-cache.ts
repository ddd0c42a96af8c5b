// Readers and writers of the desktop cache tables in murvel.db.
import type { SqlDatabase } from "@shell/sql";
import { meetingFromRow, type CalendarEvent, type MeetingRow } from "./calendar-event";
import { parseJsonOrNull, unixSecondsNow } from "./json-columns";
import type { Recording, RecordingDetails } from "../types/recording";
import {
  RECORDING_COLUMNS,
  recordingFromRow,
  recordingToRow,
  type RecordingRow,
} from "./recording-row";

const UPSERT_RECORDING = `INSERT INTO recordings (${RECORDING_COLUMNS.join(", ")})
  VALUES (${RECORDING_COLUMNS.map((_, index) => `$${index + 1}`).join(", ")})
  ON CONFLICT(id) DO UPDATE SET ${RECORDING_COLUMNS.slice(1)
    .map((column) => `${column} = excluded.${column}`)
    .join(", ")}`;

export async function selectRecordings(db: SqlDatabase): Promise<Recording[]> {
  const rows = await db.select<RecordingRow>(
    "SELECT * FROM recordings ORDER BY COALESCE(recording_at, created_at) DESC, id ASC",
  );
  return rows.map(recordingFromRow);
}

/** One statement per recording, in list order. */
export async function upsertRecordings(db: SqlDatabase, recordings: Recording[]): Promise<void> {
  for (const recording of recordings) {
    const row = recordingToRow(recording, unixSecondsNow());
    await db.execute(
      UPSERT_RECORDING,
      RECORDING_COLUMNS.map((column) => row[column]),
    );
  }
}

export async function deleteAllRecordings(db: SqlDatabase): Promise<void> {
  await db.execute("DELETE FROM recordings");
}

export async function deleteRecordingRow(db: SqlDatabase, id: string): Promise<void> {
  await db.execute("DELETE FROM recordings WHERE id = $1", [id]);
}

export async function selectMeetings(db: SqlDatabase): Promise<CalendarEvent[]> {
  const rows = await db.select<MeetingRow>(
    "SELECT * FROM meetings ORDER BY COALESCE(start_time, updated_at) DESC, id ASC",
  );
  return rows.map(meetingFromRow);
}

export async function selectRecordingDetail(
  db: SqlDatabase,
  id: string,
): Promise<RecordingDetails | null> {
  const rows = await db.select<{ data_json: string }>(
    "SELECT data_json FROM recording_details WHERE recording_id = $1",
    [id],
  );
  const text = rows[0]?.data_json;
  if (text === undefined) {
    return null;
  }
  const details = parseJsonOrNull<RecordingDetails>(text);
  if (details === null) {
    console.warn("Failed to parse local recording detail payload:", id);
  }
  return details;
}

export async function upsertRecordingDetail(
  db: SqlDatabase,
  id: string,
  details: RecordingDetails,
): Promise<void> {
  await db.execute(
    `INSERT INTO recording_details (recording_id, data_json, updated_at) VALUES ($1, $2, $3)
     ON CONFLICT(recording_id) DO UPDATE SET data_json = excluded.data_json, updated_at = excluded.updated_at`,
    [id, JSON.stringify(details), unixSecondsNow()],
  );
}

export async function deleteRecordingDetailRow(db: SqlDatabase, id: string): Promise<void> {
  await db.execute("DELETE FROM recording_details WHERE recording_id = $1", [id]);
}
