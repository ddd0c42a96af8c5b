import { invoke, isDesktopShell } from "@shell";
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from "react";
import { loadCachedMeetings } from "../../../shared/local-cache/local-cache";
import { chooseMeetingDetector } from "../api/choose-meeting-detector";
import type { MeetingDetector } from "../api/meeting-detector";
import { useDetectionReady } from "../hooks/useDetectionReady";
import { MeetingDetectionContext, type MeetingDetectionValue } from "../hooks/useMeetingDetection";
import { matchCalendarEvent } from "../lib/calendar-match";
import { toDetectedMeeting } from "../lib/meeting-platforms";
import {
  AUTO_RECORD_MEETING_EVENT,
  type CurrentMeeting,
  type DetectedMeeting,
} from "../lib/meeting-types";

const ENABLED_KEY = "murvel-meeting-detection-enabled";
const AUTO_RECORD_KEY = "murvel-meeting-auto-record-enabled";
const MUTED_KEY = "murvel-meeting-detection-muted-platforms";
const TAG = "[MeetingDetection]";

function readMuted(): Set<string> {
  try {
    const value: unknown = JSON.parse(localStorage.getItem(MUTED_KEY) ?? "[]");
    return new Set(Array.isArray(value) ? value.filter((v) => typeof v === "string") : []);
  } catch {
    return new Set();
  }
}

async function calendarEventFor(meeting: DetectedMeeting) {
  try {
    return matchCalendarEvent(await loadCachedMeetings(), meeting, Date.now());
  } catch (error) {
    console.error(`${TAG} Failed to correlate with calendar:`, error);
    return undefined;
  }
}

/** Meeting detection's settings, its start, and what it reports. Desktop shell only. */
export function MeetingDetectionProvider({
  children,
  detector: given,
}: {
  children: ReactNode;
  /** For tests; otherwise the build's detector. */
  detector?: MeetingDetector;
}) {
  const [detector] = useState(() => given ?? chooseMeetingDetector());
  const [isEnabled, setIsEnabled] = useState(() => localStorage.getItem(ENABLED_KEY) !== "false");
  const [isAutoRecordEnabled, setIsAutoRecordEnabled] = useState(
    () => localStorage.getItem(AUTO_RECORD_KEY) === "true",
  );
  const [mutedPlatforms, setMutedPlatforms] = useState<ReadonlySet<string>>(readMuted);
  const [isDetecting, setIsDetecting] = useState(false);
  const [currentMeeting, setCurrentMeeting] = useState<CurrentMeeting | null>(null);
  const [hasPromptedForCurrentMeeting, setHasPrompted] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const { ready, userId } = useDetectionReady();
  const latest = useRef({ ready, isAutoRecordEnabled, mutedPlatforms });
  useLayoutEffect(() => {
    latest.current = { ready, isAutoRecordEnabled, mutedPlatforms };
  });

  const attemptStart = useCallback(async () => {
    try {
      // The prompt window exists, hidden, before any prompt needs it.
      await invoke("ensure_notification_window");
      await detector.start();
      setIsDetecting(true);
      setError(null);
    } catch (failure) {
      console.error(`${TAG} Failed to start:`, failure);
      setError(
        failure instanceof Error && failure.message
          ? failure.message
          : "Failed to start meeting detection",
      );
    }
  }, [detector]);

  const startDetection = useCallback(async () => {
    if (!isDesktopShell()) {
      setError("Meeting detection is only available in the desktop app");
      return;
    }
    if (!latest.current.ready) {
      setError("Not ready for meeting detection (check permissions)");
      return;
    }
    await attemptStart();
  }, [attemptStart]);

  const stopDetection = useCallback(async () => {
    await detector.stop().catch((failure: unknown) => console.error(failure));
    setIsDetecting(false);
    setCurrentMeeting(null);
    setHasPrompted(false);
  }, [detector]);

  const checkNow = useCallback(async () => {
    try {
      const found = await detector.checkNow();
      return found ? toDetectedMeeting({ ...found, platform_display_name: "" }) : null;
    } catch (failure) {
      console.error(`${TAG} Failed to check now:`, failure);
      return null;
    }
  }, [detector]);

  const onboarded = localStorage.getItem("hasCompletedOnboarding");
  useEffect(() => {
    // The attempt sets its state only once the native side has answered.
    // eslint-disable-next-line react-hooks/set-state-in-effect
    if (isEnabled && ready) void attemptStart();
  }, [isEnabled, ready, userId, onboarded, attemptStart]);

  useEffect(() => {
    if (!isDesktopShell()) return;
    let active = true;
    let stop: (() => void) | undefined;
    detector
      .subscribe({
        detected: (payload) => {
          if (latest.current.mutedPlatforms.has(payload.platform)) {
            console.info(`${TAG} Platform ${payload.platform} is muted, ignoring`);
            return;
          }
          const detected = toDetectedMeeting(payload);
          void calendarEventFor(detected).then((calendarEvent) => {
            if (!active) return;
            setCurrentMeeting({ detected, calendarEvent });
            setHasPrompted(false);
            if (latest.current.isAutoRecordEnabled) {
              window.dispatchEvent(
                new CustomEvent(AUTO_RECORD_MEETING_EVENT, { detail: { detected, calendarEvent } }),
              );
            }
          });
        },
        ended: () => {
          setCurrentMeeting(null);
          setHasPrompted(false);
        },
      })
      .then((unsubscribe) => (active ? (stop = unsubscribe) : unsubscribe()))
      .catch((failure: unknown) => console.warn(`${TAG} Cannot hear meeting reports:`, failure));
    return () => {
      active = false;
      stop?.();
    };
  }, [detector]);

  const setEnabled = useCallback(
    (enabled: boolean) => {
      setIsEnabled(enabled);
      localStorage.setItem(ENABLED_KEY, String(enabled));
      if (!enabled) void stopDetection();
    },
    [stopDetection],
  );
  const setAutoRecordEnabled = useCallback((enabled: boolean) => {
    setIsAutoRecordEnabled(enabled);
    localStorage.setItem(AUTO_RECORD_KEY, String(enabled));
  }, []);
  const changeMuted = useCallback((change: (set: Set<string>) => void) => {
    setMutedPlatforms((previous) => {
      const next = new Set(previous);
      change(next);
      localStorage.setItem(MUTED_KEY, JSON.stringify([...next]));
      return next;
    });
  }, []);

  const value = useMemo<MeetingDetectionValue>(
    () => ({
      isEnabled,
      isDetecting,
      currentMeeting,
      hasPromptedForCurrentMeeting,
      error,
      isAutoRecordEnabled,
      mutedPlatforms,
      startDetection,
      stopDetection,
      checkNow,
      markAsPrompted: () => setHasPrompted(true),
      resetPromptedState: () => {
        setHasPrompted(false);
        setCurrentMeeting(null);
      },
      setEnabled,
      setAutoRecordEnabled,
      mutePlatform: (platform) => changeMuted((set) => set.add(platform)),
      unmutePlatform: (platform) => changeMuted((set) => set.delete(platform)),
      detector,
    }),
    [
      isEnabled,
      isDetecting,
      currentMeeting,
      hasPromptedForCurrentMeeting,
      error,
      isAutoRecordEnabled,
      mutedPlatforms,
      startDetection,
      stopDetection,
      checkNow,
      setEnabled,
      setAutoRecordEnabled,
      changeMuted,
      detector,
    ],
  );
  return (
    <MeetingDetectionContext.Provider value={value}>{children}</MeetingDetectionContext.Provider>
  );
}

/** Meeting detection where it can run: in the desktop shell only. */
export function DesktopMeetingDetection({ children }: { children: ReactNode }) {
  if (!isDesktopShell()) return <>{children}</>;
  return <MeetingDetectionProvider>{children}</MeetingDetectionProvider>;
}
