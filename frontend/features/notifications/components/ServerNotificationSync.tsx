import { useFirestoreNotificationSync } from "../hooks/useFirestoreNotificationSync";

/** Mounted once inside the session and server-state cache providers; renders nothing. */
export function ServerNotificationSync() {
  useFirestoreNotificationSync();
  return null;
}
