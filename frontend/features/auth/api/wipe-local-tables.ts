// What sign-out removes from murvel.db: every row of the per-user cache tables, but never a
// recording that has not reached the server yet. Those local_recordings rows and their
// upload_queue jobs stay, and upload once their user signs in again.
import { getDatabase } from "../../../shared/database/get-database";

/** The `upload_status` of a local recording whose audio the server has. */
export const UPLOADED_STATUS = "completed";

// Messages before their sessions, queue jobs before the recordings they point at.
const WIPE_STATEMENTS: [string, unknown[]][] = [
  ["DELETE FROM ask_murvel_messages", []],
  ["DELETE FROM ask_murvel_sessions", []],
  ["DELETE FROM recording_details", []],
  ["DELETE FROM recordings", []],
  ["DELETE FROM meetings", []],
  [
    "DELETE FROM upload_queue WHERE recording_id IN (SELECT id FROM local_recordings WHERE upload_status = $1)",
    [UPLOADED_STATUS],
  ],
  ["DELETE FROM local_recordings WHERE upload_status = $1", [UPLOADED_STATUS]],
];

/** Does nothing outside the desktop shell. All or nothing: one transaction. */
export async function wipeLocalTables(): Promise<void> {
  const db = await getDatabase();
  await db?.transaction(async (tx) => {
    for (const [statement, values] of WIPE_STATEMENTS) {
      await tx.execute(statement, values);
    }
  });
}
