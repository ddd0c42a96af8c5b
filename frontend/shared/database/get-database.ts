import { Database, isDesktopShell } from "@shell";
import { serialiseDatabase, type LocalDatabase } from "./serialised-database";

export const DATABASE_URL = "sqlite:murvel.db";

let loading: Promise<LocalDatabase> | null = null;

/**
 * The app's one handle on murvel.db, or null outside the desktop shell. Every caller shares the
 * same load; a failed load is forgotten, so the next call tries again.
 */
export function getDatabase(): Promise<LocalDatabase | null> {
  if (!isDesktopShell()) {
    return Promise.resolve(null);
  }
  const current = (loading ??= Database.load(DATABASE_URL).then(
    (db) => {
      console.info(`[Database] Loaded ${DATABASE_URL}`);
      return serialiseDatabase(db);
    },
    (error: unknown) => {
      console.error(`[Database] Failed to load ${DATABASE_URL}:`, error);
      loading = null;
      throw error;
    },
  ));
  return current;
}
