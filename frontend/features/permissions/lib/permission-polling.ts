import { PERMISSION_POLL_INTERVAL_MS, PERMISSION_POLL_TIMEOUT_MS } from "./permission-definitions";
import type { PermissionEntryStatus, PermissionStatus, PermissionType } from "./permission-types";

export interface PollOptions {
  timeoutMs?: number;
  intervalMs?: number;
  onStop?: () => void;
  /** The status before the request; a "denied" answer ends polling only if this was not. */
  initialStatus?: PermissionEntryStatus;
}

interface RunningPoll {
  timer: ReturnType<typeof setInterval>;
  stopped: boolean;
}

/**
 * Follows a request or settings visit with silent checks until the user has decided, at most
 * one polling per type. Ticks do not wait for each other: a tick that comes while the last
 * check is unanswered joins it, so the newest answer still wins the entry.
 */
export class PermissionPolling {
  private readonly running = new Map<PermissionType, RunningPoll>();

  start(
    type: PermissionType,
    check: () => Promise<PermissionStatus>,
    options: PollOptions = {},
  ): void {
    const {
      timeoutMs = PERMISSION_POLL_TIMEOUT_MS,
      intervalMs = PERMISSION_POLL_INTERVAL_MS,
      onStop,
      initialStatus,
    } = options;
    const startedAt = Date.now();
    this.replace(type);

    const poll: RunningPoll = { timer: setInterval(() => tick(), intervalMs), stopped: false };
    this.running.set(type, poll);

    const stop = () => {
      // A replaced or already stopped polling must not end the one that replaced it.
      if (poll.stopped) return;
      poll.stopped = true;
      clearInterval(poll.timer);
      this.running.delete(type);
      onStop?.();
    };

    const tick = () => {
      if (Date.now() - startedAt > timeoutMs) {
        stop();
        return;
      }
      check().then(
        ({ status, reason }) => {
          // Nothing to wait for: the device is missing, not the user's answer.
          if (status === "granted" || reason) stop();
          else if (
            status === "denied" &&
            initialStatus !== undefined &&
            initialStatus !== "denied"
          ) {
            stop();
          }
        },
        (error: unknown) => console.error(`Poll error for ${type}:`, error),
      );
    };
  }

  /** Ends every polling without calling their `onStop`; answers the types that were polled. */
  stopAll(): PermissionType[] {
    const types = [...this.running.keys()];
    types.forEach((type) => this.replace(type));
    return types;
  }

  private replace(type: PermissionType): void {
    const previous = this.running.get(type);
    if (!previous) return;
    previous.stopped = true;
    clearInterval(previous.timer);
    this.running.delete(type);
  }
}
