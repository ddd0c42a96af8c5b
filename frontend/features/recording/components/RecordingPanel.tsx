import { invoke, isDesktopShell, listen } from "@shell";
import { useCallback, useEffect, useLayoutEffect, useRef } from "react";
import { useNavigate } from "react-router";
import { useShellSubscription } from "../../../shared/hooks/useShellSubscription";
import { subscribeOnce } from "../../../shared/lib/wait-for-shell-event";
import { OVERLAY_EVENTS } from "../hooks/useOverlayRelay";
import { usePermissions } from "../../permissions";
import { useRecording } from "../hooks/useRecording";

export interface RecordingPanelProps {
  userId?: string | null;
  /** Called once a stopped recording has been handed to the upload side. */
  onUploadComplete?: () => void;
  /** While set (the microphone is not granted), the microphones are not listed. */
  disabled?: boolean;
  /** Accepted for the main page's sake; they change nothing here. */
  disabledReason?: string;
  showIdleState?: boolean;
}

const MENU_START_DELAY_MS = 50;
const PROMPT_START_DELAY_MS = 50;
const OVERLAY_SHOWN_TIMEOUT_MS = 2000;
const delay = (ms: number) => new Promise((done) => setTimeout(done, ms));

/**
 * The main window's controller for recordings started or ended from outside the page: the
 * application menu's new conversation, the recording prompt's start and the overlay's stop.
 * It draws nothing, and lists the microphones once when it is first enabled.
 */
export function RecordingPanel({
  userId,
  onUploadComplete,
  disabled = false,
}: RecordingPanelProps) {
  const recording = useRecording();
  const { checkPermission } = usePermissions();
  const navigate = useNavigate();
  const latest = useRef({ recording, checkPermission, navigate, userId, onUploadComplete });
  useLayoutEffect(() => {
    latest.current = { recording, checkPermission, navigate, userId, onUploadComplete };
  });
  const flags = useRef({ starting: false, stopping: false, devicesLoaded: false });

  const { loadInputDevices, attachOverlayStopHandler } = recording;
  // While mounted the overlay's stop is this panel's; elsewhere the provider takes it.
  useEffect(() => attachOverlayStopHandler(), [attachOverlayStopHandler]);
  useEffect(() => {
    if (disabled || flags.current.devicesLoaded) return;
    flags.current.devicesLoaded = true;
    void loadInputDevices();
  }, [disabled, loadInputDevices]);

  const microphoneGranted = useCallback(async () => {
    const { checkPermission, navigate } = latest.current;
    const answer = await checkPermission("microphone", true);
    if (answer.status === "granted") return true;
    void navigate("/onboarding");
    return false;
  }, []);

  const startFromMenu = useCallback(async () => {
    if (flags.current.starting) return;
    flags.current.starting = true;
    try {
      await delay(MENU_START_DELAY_MS);
      void latest.current.navigate("/app");
      if (!(await microphoneGranted())) return;
      // A recording that runs is never replaced: the provider refuses the start and says so.
      const { recording } = latest.current;
      await recording.startRecording(recording.inputDevice?.id);
      await recording.openOverlay();
    } catch (error) {
      console.error("[RecordingPanel] Failed to start recording from menu:", error);
    } finally {
      flags.current.starting = false;
    }
  }, [microphoneGranted]);

  const startFromPrompt = useCallback(async () => {
    if (flags.current.starting) return;
    flags.current.starting = true;
    let shown: Awaited<ReturnType<typeof subscribeOnce>> | null = null;
    try {
      console.info("[RecordingPanel] Starting recording from notification");
      await invoke("focus_main_window").catch((error: unknown) =>
        console.error("[RecordingPanel] Failed to focus main window:", error),
      );
      await delay(PROMPT_START_DELAY_MS);
      if (!(await microphoneGranted())) return;
      const { recording } = latest.current;
      await recording.startRecording(recording.inputDevice?.id);
      // Listening before the overlay exists: its page may report itself shown very quickly.
      shown = await subscribeOnce(OVERLAY_EVENTS.shown, OVERLAY_SHOWN_TIMEOUT_MS);
      // Without an overlay the main window is the only control left, so it stays shown.
      if (!(await recording.openOverlay())) return;
      if (!(await shown.arrived)) {
        console.info("[RecordingPanel] Overlay shown timeout - hiding main window anyway");
      }
      await invoke("hide_main_window");
    } catch (error) {
      console.error("[RecordingPanel] Failed to start recording from notification:", error);
      await invoke("close_overlay_window").catch(() => undefined);
    } finally {
      shown?.cancel();
      flags.current.starting = false;
    }
  }, [microphoneGranted]);

  const stopOnce = useCallback(async () => {
    if (flags.current.stopping) return;
    flags.current.stopping = true;
    try {
      const { recording, userId, onUploadComplete } = latest.current;
      if (!userId) {
        // Nobody to upload it for: the recording goes on rather than being thrown away.
        console.error("[RecordingPanel] Cannot upload - no userId");
        return;
      }
      await recording.stopAndUpload(userId, onUploadComplete);
    } catch (error) {
      console.error("[RecordingPanel] stopAndUpload failed:", error);
    } finally {
      flags.current.stopping = false;
    }
  }, []);

  const subscribe = useCallback(async () => {
    const stops = await Promise.all([
      listen("overlay-stop-recording", () => void stopOnce()),
      listen("menu-new-conversation", () => void startFromMenu()),
      listen("menu-end-conversation", () => void stopOnce()),
      listen("notification-start-recording", () => void startFromPrompt()),
    ]);
    return () => stops.forEach((stop) => stop());
  }, [startFromMenu, startFromPrompt, stopOnce]);
  useShellSubscription(
    isDesktopShell() ? subscribe : null,
    "[RecordingPanel] Cannot hear the menu's, the prompt's and the overlay's events",
  );
  return null;
}
