import { isDesktopShell, listen } from "@shell";
import { useCallback, useEffect, useLayoutEffect, useRef } from "react";
import { useNavigate } from "react-router";
import { useShellSubscription } from "../../../shared/hooks/useShellSubscription";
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
const delay = (ms: number) => new Promise((done) => setTimeout(done, ms));

/**
 * The main window's controller for recordings started or ended from outside the page: the
 * application menu's new conversation and the overlay's stop. It draws nothing, and lists
 * the microphones once when it is first enabled.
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

  const { loadInputDevices } = recording;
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
    } catch (error) {
      console.error("[RecordingPanel] Failed to start recording from menu:", error);
    } finally {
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
    ]);
    return () => stops.forEach((stop) => stop());
  }, [startFromMenu, stopOnce]);
  useShellSubscription(
    isDesktopShell() ? subscribe : null,
    "[RecordingPanel] Cannot hear the menu's and the overlay's events",
  );
  return null;
}
