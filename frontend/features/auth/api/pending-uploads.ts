import { getDatabase } from "../../../shared/database/get-database";
import { UPLOADED_STATUS } from "./wipe-local-tables";

/** Recordings on this computer whose audio the server does not have yet (0 outside the shell). */
export async function countPendingUploads(): Promise<number> {
  const db = await getDatabase();
  if (!db) return 0;
  const rows = await db.select<{ pending: number }>(
    "SELECT count(*) AS pending FROM local_recordings WHERE upload_status <> $1",
    [UPLOADED_STATUS],
  );
  return rows[0]?.pending ?? 0;
}
