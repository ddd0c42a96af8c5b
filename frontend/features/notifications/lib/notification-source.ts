/** A document of the user's notification collection, as far as the app reads it. */
export interface ServerNotification {
  /** Logged only. */
  type: string;
  /** "deleted" means the recording is gone; anything else, that it changed. */
  status: string;
  recordingId?: string;
}

export interface NotificationObserver {
  /** The newest notification first; an empty list when there is none. */
  next(notifications: ServerNotification[]): void;
  error(error: unknown): void;
}

/**
 * Where notifications come from: the user's newest notification, reported at once and again
 * whenever a newer one arrives. The answer ends the subscription.
 */
export interface NotificationSource {
  subscribe(uid: string, observer: NotificationObserver): () => void;
}
