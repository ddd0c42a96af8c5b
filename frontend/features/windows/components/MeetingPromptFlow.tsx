import { emitTo, invoke, isDesktopShell, listen } from "@shell";
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { useShellSubscription } from "../../../shared/hooks/useShellSubscription";
import { toastInfo } from "../../../shared/lib/toasts";
import { subscribeOnce } from "../../../shared/lib/wait-for-shell-event";
import { useRecordingOptional } from "../../recording";
import { useDetectionReady } from "../hooks/useDetectionReady";
import { useMeetingDetection } from "../hooks/useMeetingDetection";
import { dismissalMatches, gateMeetingReport } from "../lib/meeting-gate";
import { toDetectedMeeting } from "../lib/meeting-platforms";
import type { DetectionPrompt, MeetingDetectedPayload } from "../lib/meeting-types";
import {
  PROMPT_EVENTS,
  type NotificationActionPayload,
  type NotificationShowPayload,
} from "../lib/prompt-events";

const UI_READY_TIMEOUT_MS = 3000;
const MUTED_APPS_KEY = "murvel-muted-apps";
const TAG = "[RecordingContext]";

function readMutedApps(): Set<string> {
  try {
    const value: unknown = JSON.parse(localStorage.getItem(MUTED_APPS_KEY) ?? "[]");
    return new Set(Array.isArray(value) ? value.filter((v) => typeof v === "string") : []);
  } catch {
    return new Set();
  }
}

/** Shows the prompt window and resolves once its page listens, or after 3 s anyway. */
async function openNotificationWindow(): Promise<void> {
  const ready = await subscribeOnce(PROMPT_EVENTS.uiReady, UI_READY_TIMEOUT_MS);
  try {
    await invoke("create_notification_window");
  } catch (error) {
    ready.cancel();
    throw error;
  }
  await ready.arrived;
}

const hidePrompt = () => invoke("close_notification_window").catch(() => undefined);

/**
 * The main window's side of meeting prompts, next to the recording provider: offers reported
 * meetings in the prompt window, takes its answers, and ends automatic recordings with their
 * meeting. Draws nothing.
 */
export function MeetingPromptFlow() {
  const recording = useRecordingOptional();
  const detection = useMeetingDetection();
  const { ready, userId } = useDetectionReady();
  const prompt = useRef<DetectionPrompt | null>(null);
  const declinedMeetings = useRef(new Set<string>());
  const declinedConversations = useRef(new Set<string>());
  // Read once per mount, like the declined keys, which live as long as this flow.
  const [mutedApps] = useState(readMutedApps);
  const latest = useRef({ recording, detection, userId });
  useLayoutEffect(() => {
    latest.current = { recording, detection, userId };
  });

  // Conversation monitoring is off in this app: make sure the native side agrees.
  useEffect(() => {
    if (isDesktopShell()) void invoke("stop_audio_monitoring").catch(() => undefined);
  }, [ready]);

  // A recording that starts takes the prompt's place.
  const status = recording?.status;
  useEffect(() => {
    if (status === "recording" && prompt.current) {
      prompt.current = null;
      void hidePrompt();
    }
  }, [status]);

  const detector = detection?.detector ?? null;
  useEffect(() => {
    if (!detector || !ready || !isDesktopShell()) return;
    let active = true;
    let stop: (() => void) | undefined;

    const onDetected = async (payload: MeetingDetectedPayload) => {
      const { recording, detection } = latest.current;
      if (!recording) return;
      const decision = gateMeetingReport({
        report: toDetectedMeeting(payload),
        autoRecord: detection?.isAutoRecordEnabled ?? false,
        status: recording.status,
        showing: prompt.current,
        now: Date.now(),
        lastStoppedAt: recording.lastStoppedAtMs(),
        declined: declinedMeetings.current,
        mutedApps,
      });
      if (decision.closeShowing) {
        prompt.current = null;
        void hidePrompt();
      }
      const next = decision.prompt;
      if (!next) return;
      prompt.current = next;
      try {
        await openNotificationWindow();
        if (!active) return;
        const show: NotificationShowPayload = {
          title: "Meeting detected",
          message: next.appName,
          actionLabel: "Start recording",
          appName: next.appName,
          bundleId: next.bundleId,
        };
        await emitTo("notification", PROMPT_EVENTS.show, show);
      } catch (error) {
        console.error(`${TAG} Failed to show meeting prompt:`, error);
        if (prompt.current === next) prompt.current = null;
      }
    };

    const onEnded = () => {
      declinedMeetings.current.clear();
      if (prompt.current) {
        prompt.current = null;
        void hidePrompt();
      }
      const { recording, userId } = latest.current;
      if (!recording?.wasAutoStarted) return;
      if (recording.status !== "recording" && recording.status !== "paused") return;
      console.info(`${TAG} Meeting ended - auto-stopping recording`);
      void (async () => {
        if (recording.isOverlayOpen) await recording.closeOverlay();
        if (!userId) {
          console.warn(`${TAG} Cannot auto-stop - no userId`);
          return;
        }
        try {
          await recording.stopAndUpload(userId);
          toastInfo("Meeting ended - recording saved");
        } catch (error) {
          console.error(`${TAG} Failed to auto-stop recording:`, error);
        }
      })();
    };

    detector
      .subscribe({ detected: (payload) => void onDetected(payload), ended: onEnded })
      .then((unsubscribe) => (active ? (stop = unsubscribe) : unsubscribe()))
      .catch((error: unknown) => console.warn(`${TAG} Cannot hear meeting reports:`, error));
    return () => {
      active = false;
      stop?.();
    };
  }, [detector, ready, mutedApps]);

  const subscribeAnswers = useCallback(async () => {
    const stops = await Promise.all([
      listen<NotificationActionPayload>(PROMPT_EVENTS.dismissed, ({ payload }) => {
        const current = prompt.current;
        // The hidden window's countdown and late answers to an older prompt decline nothing.
        if (!dismissalMatches(current, payload)) return;
        prompt.current = null;
        const declined =
          current.kind === "meeting" ? declinedMeetings.current : declinedConversations.current;
        declined.add(current.declineKey);
      }),
      listen(PROMPT_EVENTS.startRecording, () => {
        prompt.current = null;
      }),
    ]);
    return () => stops.forEach((stop) => stop());
  }, []);
  useShellSubscription(
    isDesktopShell() && recording ? subscribeAnswers : null,
    `${TAG} Cannot hear the prompt's answers`,
  );
  return null;
}
