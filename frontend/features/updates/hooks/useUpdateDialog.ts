import { isDesktopShell, listen } from "@shell";
import { useCallback, useEffect, useRef, useState } from "react";
import { useShellSubscription } from "../../../shared/hooks/useShellSubscription";
import type { AppUpdater, FoundUpdate } from "../api/app-updater";
import type { DownloadProgress } from "../lib/download-progress";
import { useInstalledVersion } from "./useInstalledVersion";
import {
  isAutoCheckEnabled,
  isUpdateDismissed,
  setUpdateDismissed,
} from "../lib/update-preferences";

export type UpdateStatus =
  "idle" | "checking" | "available" | "up-to-date" | "downloading" | "ready" | "error";

export const AUTO_CHECK_DELAY_MS = 3_000;
export const UP_TO_DATE_SHOWN_MS = 3_000;
/** The restart countdown falls from 100 to 0 in steps of this length: 5 seconds in all. */
export const COUNTDOWN_STEP_MS = 50;
export const INSTALL_FAILED_TEXT = "Something went wrong. Please try again.";
export const CHECK_FOR_UPDATES_EVENT = "check-for-updates";

export interface UpdateDialogState {
  status: UpdateStatus;
  update: FoundUpdate | null;
  progress: DownloadProgress;
  error: string | null;
  /** Whether the running or last check was asked for by the user. */
  userInitiated: boolean;
  /** 100 down to 0 while "ready". */
  countdown: number;
}

const NO_PROGRESS: DownloadProgress = { percent: 0, downloaded: 0, total: 0 };

const messageOf = (error: unknown): string =>
  error instanceof Error ? error.message : String(error);

/**
 * The update card's state machine. Each dialog has its own state and timers; the found update
 * and the dismissal are shared by the page. The restart waits while `isRecording` is true, so
 * an update never ends a running recording.
 */
export function useUpdateDialog(updater: AppUpdater, isRecording: boolean) {
  const [state, setState] = useState<UpdateDialogState>({
    status: "idle",
    update: null,
    progress: NO_PROGRESS,
    error: null,
    userInitiated: false,
    countdown: 100,
  });
  const [dismissed, setDismissed] = useState(isUpdateDismissed);
  const installedVersion = useInstalledVersion(updater);

  // React drops a state change that arrives after unmount, so a late answer needs no guard.
  const update = useCallback((change: Partial<UpdateDialogState>) => {
    setState((current) => ({ ...current, ...change }));
  }, []);

  // The automatic check must not replace what a check by the user is showing.
  const status = useRef(state.status);
  useEffect(() => {
    status.current = state.status;
  }, [state.status]);

  const check = useCallback(
    async (byUser: boolean) => {
      if (!byUser && (isUpdateDismissed() || status.current !== "idle")) return;
      if (byUser) {
        setUpdateDismissed(false);
        setDismissed(false);
      }
      update({ status: "checking", error: null, userInitiated: byUser });
      try {
        const found = await updater.checkForAppUpdate();
        if (found) update({ status: "available", update: found });
        else update({ status: byUser ? "up-to-date" : "idle" });
      } catch (error) {
        update(byUser ? { status: "error", error: messageOf(error) } : { status: "idle" });
      }
    },
    [updater, update],
  );

  const install = useCallback(async () => {
    update({ status: "downloading", progress: NO_PROGRESS, error: null });
    try {
      await updater.downloadAndInstallUpdate((progress) => update({ progress }));
      update({ status: "ready", countdown: 100 });
    } catch (error) {
      console.error("[OTA] Download and install failed:", error);
      update({ status: "error", error: INSTALL_FAILED_TEXT });
    }
  }, [updater, update]);

  const dismiss = useCallback(() => {
    setUpdateDismissed(true);
    setDismissed(true);
  }, []);

  useEffect(() => {
    if (!isAutoCheckEnabled()) return;
    const timer = setTimeout(() => void check(false), AUTO_CHECK_DELAY_MS);
    return () => clearTimeout(timer);
  }, [check]);

  const subscribeToMenu = useCallback(
    () => listen(CHECK_FOR_UPDATES_EVENT, () => void check(true)),
    [check],
  );
  useShellSubscription(
    isDesktopShell() ? subscribeToMenu : null,
    "[OTA] Cannot hear the menu's update checks",
  );

  useEffect(() => {
    if (state.status !== "up-to-date") return;
    const timer = setTimeout(() => update({ status: "idle" }), UP_TO_DATE_SHOWN_MS);
    return () => clearTimeout(timer);
  }, [state.status, update]);

  const counting = state.status === "ready" && state.countdown > 0 && !isRecording;
  useEffect(() => {
    if (!counting) return;
    const timer = setInterval(
      () => setState((current) => ({ ...current, countdown: Math.max(0, current.countdown - 1) })),
      COUNTDOWN_STEP_MS,
    );
    return () => clearInterval(timer);
  }, [counting]);

  const restartDue = state.status === "ready" && state.countdown === 0 && !isRecording;
  useEffect(() => {
    if (!restartDue) return;
    updater.relaunchApp().catch((error: unknown) => {
      console.error("[OTA] Restart failed:", error);
      update({ status: "error", error: INSTALL_FAILED_TEXT });
    });
  }, [restartDue, updater, update]);

  const visible =
    !dismissed && state.status !== "idle" && !(state.status === "checking" && !state.userInitiated);

  return {
    state,
    visible,
    installedVersion,
    waitingForRecording: state.status === "ready" && isRecording,
    install,
    dismiss,
  };
}
