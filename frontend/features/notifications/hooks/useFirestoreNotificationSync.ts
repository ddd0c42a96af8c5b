import { useQueryClient } from "@tanstack/react-query";
import { useEffect } from "react";
import * as localCache from "../../../shared/local-cache/local-cache";
import { useAuth } from "../../auth";
import { firestoreNotificationSource } from "../api/firestore-notification-source";
import {
  applyServerNotification,
  type LocalRecordingCache,
} from "../lib/apply-server-notification";
import type { NotificationSource } from "../lib/notification-source";

/**
 * While a user is signed in, follows the newest document of their notification collection and
 * turns each new one into cache work. The first report of a subscription is the newest old
 * notification, so it is skipped.
 */
export function useFirestoreNotificationSync(
  source: NotificationSource = firestoreNotificationSource,
  cache: LocalRecordingCache = localCache,
): void {
  const { user } = useAuth();
  const uid = user?.uid;
  const queryClient = useQueryClient();

  useEffect(() => {
    if (!uid) return;
    let first = true;
    return source.subscribe(uid, {
      next(notifications) {
        if (first) {
          first = false;
          return;
        }
        const newest = notifications[0];
        if (newest) applyServerNotification(queryClient, newest, cache);
      },
      error(error) {
        console.error("[useFirestoreNotificationSync] Listener error:", error);
      },
    });
  }, [uid, source, cache, queryClient]);
}
