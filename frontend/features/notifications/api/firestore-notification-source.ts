import type { DocumentData, Firestore } from "firebase/firestore";
import { IDENTITY_CONFIG } from "../../../shared/config";
import { atStandIns } from "../../../shared/stand-ins";
import type { NotificationSource, ServerNotification } from "../lib/notification-source";

const EMULATOR_HOST = (atStandIns(import.meta.env.VITE_FIRESTORE_EMULATOR_HOST) ?? "").trim();

let database: Promise<Firestore> | null = null;

// The document database is loaded on the first subscription, so a page that never signs in
// never loads it. It shares the identity service's app, whose signed-in user it reads as.
function notificationDatabase(): Promise<Firestore> {
  database ??= Promise.all([import("firebase/app"), import("firebase/firestore")]).then(
    ([{ getApps, initializeApp }, { connectFirestoreEmulator, getFirestore }]) => {
      const app = getApps()[0] ?? initializeApp(IDENTITY_CONFIG);
      const firestore = getFirestore(app);
      if (EMULATOR_HOST) {
        const [host = "", port = ""] = EMULATOR_HOST.split(":");
        connectFirestoreEmulator(firestore, host, Number(port));
      }
      return firestore;
    },
  );
  return database;
}

function toNotification(data: DocumentData): ServerNotification {
  return {
    type: typeof data.type === "string" ? data.type : "",
    status: typeof data.status === "string" ? data.status : "",
    recordingId:
      typeof data.recordingId === "string" && data.recordingId !== ""
        ? data.recordingId
        : undefined,
  };
}

/** The newest document of "users/{uid}/notifications", by `createdAt`. */
export const firestoreNotificationSource: NotificationSource = {
  subscribe(uid, observer) {
    let stopped = false;
    let stop: (() => void) | undefined;
    Promise.all([notificationDatabase(), import("firebase/firestore")])
      .then(([firestore, { collection, limit, onSnapshot, orderBy, query }]) => {
        if (stopped) return;
        const newest = query(
          collection(firestore, "users", uid, "notifications"),
          orderBy("createdAt", "desc"),
          limit(1),
        );
        stop = onSnapshot(
          newest,
          (snapshot) =>
            observer.next(snapshot.docs.map((document) => toNotification(document.data()))),
          (error) => observer.error(error),
        );
      })
      .catch((error: unknown) => observer.error(error));
    return () => {
      stopped = true;
      stop?.();
    };
  },
};
