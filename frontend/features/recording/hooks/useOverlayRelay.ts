import { emitTo, invoke, isDesktopShell, listen } from "@shell";
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type RefObject,
} from "react";
import { useShellSubscription } from "../../../shared/hooks/useShellSubscription";
import type { RecordingSession } from "../api/recording-session";
import { toStateUpdate } from "../lib/overlay-update";
import { isRecordingStatus, type RecordingState } from "../lib/recording-state";

export const OVERLAY_EVENTS = {
  stateUpdate: "recording-state-update",
  ready: "overlay-ready",
  shown: "overlay-shown",
  pause: "overlay-pause-recording",
  resume: "overlay-resume-recording",
  stop: "overlay-stop-recording",
} as const;

const PUSH_INTERVAL_MS = 250;
const TAG = "[RecordingContext]";

export interface OverlayRelay {
  /** True when an overlay window was built; without one the caller keeps the main window. */
  openOverlay(): Promise<boolean>;
  closeOverlay(): Promise<void>;
  isOverlayOpen: boolean;
  /**
   * A recording panel takes over the overlay's stop while attached; with none attached the
   * provider stops and hands off the recording itself, so a stop from any page is honoured.
   */
  attachOverlayStopHandler(): () => void;
}

interface RelayInputs {
  state: Pick<RecordingState, "status" | "duration" | "segments">;
  sessionRef: RefObject<RecordingSession | null>;
  /** The provider's one-at-a-time stop and hand-off, for the signed-in user. */
  stopAndUploadRef: RefObject<((userId: string) => Promise<void>) | null>;
  userId: string | null;
}

/** The main window's side of the floating overlay: opens it, feeds it, answers its buttons. */
export function useOverlayRelay({
  state,
  sessionRef,
  stopAndUploadRef,
  userId,
}: RelayInputs): OverlayRelay {
  const desktop = isDesktopShell();
  const [isOverlayOpen, setOverlayOpen] = useState(false);
  const { status, duration, segments } = state;
  const latest = useRef({ status, duration, segments, userId, open: false });
  useLayoutEffect(() => {
    latest.current = { status, duration, segments, userId, open: isOverlayOpen };
  });
  const panels = useRef(0);

  const push = useCallback(() => {
    const { status, duration, segments } = latest.current;
    // A push while no overlay window exists is simply lost; the next one carries everything.
    emitTo("overlay", OVERLAY_EVENTS.stateUpdate, toStateUpdate(status, duration, segments)).catch(
      () => undefined,
    );
  }, []);

  useEffect(() => {
    if (desktop && isOverlayOpen) push();
  }, [desktop, isOverlayOpen, status, duration, segments, push]);

  useEffect(() => {
    if (!desktop || !isOverlayOpen || !isRecordingStatus(status)) return;
    const timer = setInterval(push, PUSH_INTERVAL_MS);
    return () => clearInterval(timer);
  }, [desktop, isOverlayOpen, status, push]);

  const openOverlay = useCallback(async () => {
    if (!desktop) return false;
    setOverlayOpen(true);
    try {
      await invoke("create_overlay_window");
      return true;
    } catch (error) {
      console.error(`${TAG} Failed to open overlay:`, error);
      setOverlayOpen(false);
      return false;
    }
  }, [desktop]);

  const closeOverlay = useCallback(async () => {
    if (!desktop) return;
    try {
      await invoke("close_overlay_window");
      setOverlayOpen(false);
    } catch (error) {
      console.error(`${TAG} Failed to close overlay:`, error);
    }
  }, [desktop]);

  const attachOverlayStopHandler = useCallback(() => {
    panels.current += 1;
    let attached = true;
    return () => {
      if (attached) panels.current -= 1;
      attached = false;
    };
  }, []);

  const onStop = useCallback(() => {
    setOverlayOpen(false);
    invoke("focus_main_window").catch((error: unknown) =>
      console.error(`${TAG} Failed to focus main window:`, error),
    );
    if (panels.current > 0) return;
    const { userId } = latest.current;
    if (!userId) {
      // Nobody to upload it for: the recording goes on rather than being thrown away.
      console.error(`${TAG} Cannot stop from the overlay - no userId`);
      return;
    }
    stopAndUploadRef
      .current?.(userId)
      .catch((error: unknown) => console.error(`${TAG} Failed to stop from the overlay:`, error));
  }, [stopAndUploadRef]);

  // Registered once and reading the latest state, so no request slips through a re-registration.
  const subscribe = useCallback(async () => {
    const stops = await Promise.all([
      listen(OVERLAY_EVENTS.ready, () => push()),
      listen(OVERLAY_EVENTS.pause, () => {
        if (latest.current.status === "recording") sessionRef.current?.pause();
      }),
      listen(OVERLAY_EVENTS.resume, () => {
        if (latest.current.status === "paused") sessionRef.current?.resume();
      }),
      listen(OVERLAY_EVENTS.stop, onStop),
    ]);
    return () => stops.forEach((stop) => stop());
  }, [push, sessionRef, onStop]);
  useShellSubscription(desktop ? subscribe : null, `${TAG} Cannot hear the overlay`);

  return useMemo(
    () => ({ openOverlay, closeOverlay, isOverlayOpen, attachOverlayStopHandler }),
    [openOverlay, closeOverlay, isOverlayOpen, attachOverlayStopHandler],
  );
}
