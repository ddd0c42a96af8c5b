// The local copy of server data: recordings, recording details and meetings. In the desktop
// shell it lives in murvel.db, in a plain browser in IndexedDB; callers never tell which.
import { isDesktopShell } from "@shell";
import type { CalendarEvent } from "./calendar-event";
import type { Recording, RecordingDetails } from "../types/recording";
import * as browser from "./browser-cache";
import { getDatabase } from "../database/get-database";
import * as sql from "./sql-cache";

export interface ReplaceOptions {
  /** Browser mode: empty the store first. The desktop replace always empties the table. */
  replace?: boolean;
}

export async function loadCachedRecordings(): Promise<Recording[]> {
  if (!isDesktopShell()) return browser.getBrowserRecordings();
  const db = await getDatabase();
  return db ? sql.selectRecordings(db) : [];
}

/**
 * Desktop: the table afterwards holds exactly `recordings`. Emptying and refilling happen in one
 * transaction, so a crash or a failed write leaves the previous cache rather than an empty one.
 */
export async function replaceCachedRecordings(
  recordings: Recording[],
  options: ReplaceOptions = {},
): Promise<void> {
  if (!isDesktopShell()) return browser.putBrowserRecordings(recordings, options.replace === true);
  const db = await getDatabase();
  await db?.transaction(async (tx) => {
    await sql.deleteAllRecordings(tx);
    await sql.upsertRecordings(tx, recordings);
  });
}

export async function appendCachedRecordings(recordings: Recording[]): Promise<void> {
  if (!isDesktopShell()) return browser.putBrowserRecordings(recordings, false);
  const db = await getDatabase();
  if (db) await sql.upsertRecordings(db, recordings);
}

/** Desktop: the recording's detail row stays until `deleteCachedRecordingDetail`. */
export async function deleteCachedRecording(id: string): Promise<void> {
  if (!isDesktopShell()) return browser.deleteBrowserRecording(id);
  const db = await getDatabase();
  if (db) await sql.deleteRecordingRow(db, id);
}

export async function loadCachedMeetings(): Promise<CalendarEvent[]> {
  if (!isDesktopShell()) return browser.getBrowserMeetings();
  const db = await getDatabase();
  return db ? sql.selectMeetings(db) : [];
}

/** Null when nothing is cached or the cached copy cannot be read. */
export async function loadCachedRecordingDetail(id: string): Promise<RecordingDetails | null> {
  if (!isDesktopShell()) return browser.getBrowserRecordingDetail(id);
  const db = await getDatabase();
  return db ? sql.selectRecordingDetail(db, id) : null;
}

export async function saveCachedRecordingDetail(
  id: string,
  details: RecordingDetails,
): Promise<void> {
  if (!isDesktopShell()) return browser.putBrowserRecordingDetail(id, details);
  const db = await getDatabase();
  if (db) await sql.upsertRecordingDetail(db, id, details);
}

export async function deleteCachedRecordingDetail(id: string): Promise<void> {
  if (!isDesktopShell()) return browser.deleteBrowserRecordingDetail(id);
  const db = await getDatabase();
  if (db) await sql.deleteRecordingDetailRow(db, id);
}

/** Browser mode only: empties the three stores. The desktop tables are left alone. */
export async function clearCachedRecordings(): Promise<void> {
  if (!isDesktopShell()) await browser.clearBrowserStores();
}
