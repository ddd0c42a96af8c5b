// The browser-mode store that takes murvel.db's place outside the desktop shell: the IndexedDB
// database "murvel-app" with one object store per cached kind.
import type { CalendarEvent } from "./calendar-event";
import { newestMeetingsFirst, newestRecordingsFirst } from "./newest-first";
import type { Recording, RecordingDetails } from "../types/recording";

export const BROWSER_DATABASE = "murvel-app";
const VERSION = 1;
const RECORDINGS = "recordings";
const DETAILS = "recording-details";
const MEETINGS = "meetings";
const ALL_STORES = [RECORDINGS, DETAILS, MEETINGS];

interface DetailRecord {
  id: string;
  data: RecordingDetails;
}

let opening: Promise<IDBDatabase> | null = null;

function createMissingStores(db: IDBDatabase): void {
  if (!db.objectStoreNames.contains(RECORDINGS)) {
    const store = db.createObjectStore(RECORDINGS, { keyPath: "id" });
    store.createIndex("recordingAt", "recordingAt", { unique: false });
    store.createIndex("createdAt", "createdAt", { unique: false });
  }
  if (!db.objectStoreNames.contains(DETAILS)) {
    db.createObjectStore(DETAILS, { keyPath: "id" });
  }
  if (!db.objectStoreNames.contains(MEETINGS)) {
    db.createObjectStore(MEETINGS, { keyPath: "id" }).createIndex("startTime", "startTime", {
      unique: false,
    });
  }
}

/** Opened once and shared; a failed opening is forgotten so the next call tries again. */
function openStore(): Promise<IDBDatabase> {
  opening ??= new Promise<IDBDatabase>((resolve, reject) => {
    const request = indexedDB.open(BROWSER_DATABASE, VERSION);
    request.onupgradeneeded = () => createMissingStores(request.result);
    request.onsuccess = () => {
      const db = request.result;
      // Another page deleting or upgrading the database must not wait for this one.
      db.onversionchange = () => {
        db.close();
        opening = null;
      };
      resolve(db);
    };
    request.onerror = () => reject(request.error);
  }).catch((error: unknown) => {
    console.error("[IndexedDB] Failed to open database:", error);
    opening = null;
    throw error;
  });
  return opening;
}

/**
 * Runs `work` in one transaction over `stores` and answers its result once the transaction has
 * completed; a failure is logged under `failure` and passed on.
 */
async function inTransaction<T>(
  stores: string[],
  mode: IDBTransactionMode,
  failure: string,
  work: (tx: IDBTransaction) => () => T,
): Promise<T> {
  const db = await openStore();
  try {
    return await new Promise<T>((resolve, reject) => {
      const tx = db.transaction(stores, mode);
      const result = work(tx);
      tx.oncomplete = () => resolve(result());
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error ?? new Error("transaction aborted"));
    });
  } catch (error) {
    console.error(failure, error);
    throw error;
  }
}

/** A read-write transaction that answers nothing. */
function write(
  stores: string[],
  failure: string,
  work: (tx: IDBTransaction) => void,
): Promise<void> {
  return inTransaction(stores, "readwrite", failure, (tx) => {
    work(tx);
    return () => undefined;
  });
}

function readAll<T>(tx: IDBTransaction, store: string): () => T[] {
  const request = tx.objectStore(store).getAll();
  return () => request.result as T[];
}

export function getBrowserRecordings(): Promise<Recording[]> {
  return inTransaction([RECORDINGS], "readonly", "[IndexedDB] Failed to get recordings:", (tx) => {
    const all = readAll<Recording>(tx, RECORDINGS);
    return () => newestRecordingsFirst(all());
  });
}

/** With `replace`, the store is emptied first; all in one transaction. */
export function putBrowserRecordings(recordings: Recording[], replace: boolean): Promise<void> {
  return write([RECORDINGS], "[IndexedDB] Failed to save recordings:", (tx) => {
    const store = tx.objectStore(RECORDINGS);
    if (replace) store.clear();
    recordings.forEach((recording) => store.put(recording));
  });
}

/** The recording and its details. */
export function deleteBrowserRecording(id: string): Promise<void> {
  return write([RECORDINGS, DETAILS], "[IndexedDB] Failed to delete recording:", (tx) => {
    tx.objectStore(RECORDINGS).delete(id);
    tx.objectStore(DETAILS).delete(id);
  });
}

export function getBrowserMeetings(): Promise<CalendarEvent[]> {
  return inTransaction([MEETINGS], "readonly", "[IndexedDB] Failed to get meetings:", (tx) => {
    const all = readAll<CalendarEvent>(tx, MEETINGS);
    return () => newestMeetingsFirst(all());
  });
}

export function getBrowserRecordingDetail(id: string): Promise<RecordingDetails | null> {
  return inTransaction(
    [DETAILS],
    "readonly",
    "[IndexedDB] Failed to get recording detail:",
    (tx) => {
      const request = tx.objectStore(DETAILS).get(id);
      return () => (request.result as DetailRecord | undefined)?.data ?? null;
    },
  );
}

export function putBrowserRecordingDetail(id: string, data: RecordingDetails): Promise<void> {
  return write([DETAILS], "[IndexedDB] Failed to save recording detail:", (tx) => {
    tx.objectStore(DETAILS).put({ id, data } satisfies DetailRecord);
  });
}

export function deleteBrowserRecordingDetail(id: string): Promise<void> {
  return write([DETAILS], "[IndexedDB] Failed to delete recording detail:", (tx) => {
    tx.objectStore(DETAILS).delete(id);
  });
}

/** Empties the three stores together. */
export function clearBrowserStores(): Promise<void> {
  return write(ALL_STORES, "[IndexedDB] Failed to clear recordings:", (tx) => {
    ALL_STORES.forEach((store) => tx.objectStore(store).clear());
  });
}
