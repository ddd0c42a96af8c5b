// The picked recorder folder survives reloads in its own small IndexedDB store, which the
// sign-out wipe leaves alone: the folder belongs to this browser, not to the account.
const DATABASE = "keyval-store";
const STORE = "keyval";
export const HANDLE_KEY = "murvelDriveHandle";

function open(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DATABASE);
    request.onupgradeneeded = () => request.result.createObjectStore(STORE);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function run<T>(
  mode: IDBTransactionMode,
  action: (store: IDBObjectStore) => IDBRequest<T>,
): Promise<T> {
  const db = await open();
  try {
    return await new Promise<T>((resolve, reject) => {
      const request = action(db.transaction(STORE, mode).objectStore(STORE));
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  } finally {
    db.close();
  }
}

export const handleStore = {
  get: () => run<unknown>("readonly", (store) => store.get(HANDLE_KEY)),
  set: (value: unknown) =>
    run("readwrite", (store) => store.put(value, HANDLE_KEY)).then(() => undefined),
};
