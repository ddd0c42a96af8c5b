import { invoke, isDesktopShell } from "@shell";
import {
  useCallback,
  useContext,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from "react";
import { analytics } from "../../../shared/analytics";
import { AuthContext } from "../../auth";
import { toastError, toastInfo, toastWarning } from "../../../shared/lib/toasts";
import { useSetRecordingStatus } from "../../../shared/recording-status";
import { RecordingSession, type RecordingSessionOptions } from "../api/recording-session";
import { recoverInterruptedRecordings } from "../api/recover-interrupted";
import { useInputDevices } from "../hooks/useInputDevices";
import { keepStoppedRecording, wakeUploadWorker } from "../api/hand-off";
import {
  applyWorkerEvent,
  defaultRecordingTitle,
  generateRecordingGradient,
  newId,
  subscribeUploadWorkerEvents,
  updateEntry,
  type PendingRecording,
} from "../../uploads";
import { RecordingContext, type RecordingContextValue } from "../hooks/useRecording";
import { useOverlayRelay } from "../hooks/useOverlayRelay";
import {
  INITIAL_RECORDING_STATE,
  isRecordingStatus,
  LevelThrottle,
  nextPanelMode,
  upsertSegment,
  type PanelMode,
  type RecordingState,
} from "../lib/recording-state";
import type { RecordingResult, TranscriptionServiceId } from "../lib/types";

export interface RecordingProviderProps {
  /** The speech-to-text key of each service. */
  apiKeys: Partial<Record<TranscriptionServiceId, string>>;
  children: ReactNode;
  /** For tests: how sessions make their live-transcription clients. */
  sessionOptions?: Pick<RecordingSessionOptions, "createTranscriptionService">;
}

const HAND_OFF_TAG = "[DesktopUpload][RecordingContext.stopAndUpload]";

const BUSY_TEXT = "A recording is still in progress. Stop or save it before starting a new one.";

function messageOf(error: unknown, fallback: string): string {
  if (error instanceof Error && error.message) return error.message;
  if (typeof error === "string" && error !== "") return error;
  return fallback;
}

function seconds(ms: number): number {
  return Math.floor(ms / 1000);
}

/** Holds the recording state and drives one recording session at a time. */
export function RecordingProvider({ apiKeys, children, sessionOptions }: RecordingProviderProps) {
  const [state, setState] = useState<RecordingState>(INITIAL_RECORDING_STATE);
  const [isAudioMonitoringEnabled, setAudioMonitoringEnabled] = useState(false);
  const sessionRef = useRef<RecordingSession | null>(null);
  // Set while a start runs: a second start must not race it.
  const startingRef = useRef(false);
  // The operations read the state of the last render.
  const stateRef = useRef(state);
  useLayoutEffect(() => {
    stateRef.current = state;
  }, [state]);
  const throttle = useRef(new LevelThrottle(50));
  // Recordings handed to the upload road, newest first, until the backend has processed them.
  const [pendingRecordings, setPendingRecordings] = useState<PendingRecording[]>([]);
  // The one hand-off that may run at a time.
  const handOffRef = useRef<Promise<void> | null>(null);
  const userId = useContext(AuthContext)?.user?.uid ?? null;
  const setRecordingStatus = useSetRecordingStatus();
  // Clock time of the last stop or discard: meeting prompts keep quiet for a while after it.
  const lastStoppedAt = useRef(0);
  const stopAndUploadRef = useRef<((userId: string) => Promise<void>) | null>(null);
  const relay = useOverlayRelay({ state, sessionRef, stopAndUploadRef, userId });
  const overlayOpenRef = useRef(relay.isOverlayOpen);
  useLayoutEffect(() => {
    overlayOpenRef.current = relay.isOverlayOpen;
  }, [relay.isOverlayOpen]);
  const { closeOverlay } = relay;

  const update = useCallback((change: Partial<RecordingState>) => {
    setState((previous) => ({ ...previous, ...change }));
  }, []);

  // The shell and the rest of the app learn whether a recording runs.
  const running = isRecordingStatus(state.status);
  useEffect(() => {
    setRecordingStatus({ isRecording: running });
    if (!isDesktopShell()) return;
    invoke("set_recording_state", { isRecording: running }).catch((error: unknown) =>
      console.error("[RecordingContext] Failed to sync recording state to backend:", error),
    );
  }, [running, setRecordingStatus]);

  // A recording cut short by a crash or a kill becomes a local recording at the next start.
  useEffect(() => {
    if (!isDesktopShell()) return;
    let cancelled = false;
    recoverInterruptedRecordings()
      .then((recovered) => {
        if (cancelled || recovered.length === 0) return;
        toastInfo(
          recovered.length === 1
            ? "An interrupted recording was recovered and saved on this computer."
            : `${recovered.length} interrupted recordings were recovered and saved on this computer.`,
        );
      })
      .catch((error: unknown) =>
        console.error("[RecordingContext] Failed to recover recordings:", error),
      );
    return () => {
      cancelled = true;
    };
  }, []);

  useEffect(
    () => () => {
      void sessionRef.current?.dispose();
      sessionRef.current = null;
    },
    [],
  );

  const startRecording = useCallback(
    async (inputDeviceId?: string, outputDeviceId?: string) => {
      // A recording that runs, or has not been saved yet, is never thrown away by a start.
      if (startingRef.current || sessionRef.current) {
        console.warn("[RecordingContext] Session already exists, refusing to start another");
        toastWarning(BUSY_TEXT);
        throw new Error(BUSY_TEXT);
      }
      startingRef.current = true;
      const service = stateRef.current.selectedService;
      try {
        if (isDesktopShell()) await invoke("stop_audio_monitoring").catch(() => undefined);
        update({ error: null, panelMode: "expanded", segments: [], duration: 0 });
        const key = apiKeys[service];
        if (!key) throw new Error(`No API key configured for ${service}`);

        const session = new RecordingSession(key, service, { ...sessionOptions, userId });
        sessionRef.current = session;
        session.onTranscript((segment) =>
          setState((previous) => ({
            ...previous,
            segments: upsertSegment(previous.segments, segment),
          })),
        );
        session.onStatusChange((status) => update({ status }));
        session.onDurationUpdate((duration) => update({ duration }));
        session.onError((error) => {
          console.error("[RecordingContext] Session error:", error);
          update({ error: error.message });
        });
        session.onInputLevel((level) => {
          if (throttle.current.accept("input", Date.now())) update({ inputAudioLevel: level });
        });
        session.onOutputLevel((level) => {
          if (throttle.current.accept("output", Date.now())) update({ outputAudioLevel: level });
        });

        await session.start(inputDeviceId, outputDeviceId);
        console.info("[RecordingContext] ✅ Recording started");
        if (session.inputDeviceUsedFallback && session.inputDevice) {
          toastWarning(
            `Selected microphone not found. Using "${session.inputDevice.name}" instead.`,
          );
        }
        if (isDesktopShell() && !session.outputDevice) {
          toastInfo(
            "System audio unavailable. Recording with microphone only. Grant Screen Recording in System Settings if needed.",
          );
        }
        analytics.trackRecording("recording_started", {
          transcription_service: service,
          input_device_type: session.inputDevice?.name ?? null,
          output_device_type: session.outputDevice?.name ?? null,
          has_system_audio: session.outputDevice !== null,
          echo_safe_mode: session.isEchoSafeModeActive,
        });
        analytics.trackRecording("transcription_service_ab_test", {
          transcription_service: service,
        });
        update({
          sessionId: session.sessionId,
          status: "recording",
          inputDevice: session.inputDevice,
          outputDevice: session.outputDevice,
          segments: [],
          duration: 0,
          wasAutoStarted: false,
        });
      } catch (error) {
        console.error("[RecordingContext] Failed to start recording:", error);
        const text = messageOf(error, "Failed to start recording");
        toastError(text);
        const session = sessionRef.current;
        sessionRef.current = null;
        await session?.dispose();
        update({ status: "idle", error: text });
        analytics.trackRecording("recording_error", {
          transcription_service: service,
          error_message: text,
        });
        throw error instanceof Error ? error : new Error(text);
      } finally {
        startingRef.current = false;
      }
    },
    [apiKeys, sessionOptions, update, userId],
  );

  const pauseRecording = useCallback(() => {
    const session = sessionRef.current;
    if (!session || stateRef.current.status !== "recording") return;
    session.pause();
    analytics.trackRecording("recording_paused", {
      duration_seconds: seconds(stateRef.current.duration),
    });
  }, []);

  const resumeRecording = useCallback(() => {
    const session = sessionRef.current;
    if (!session || stateRef.current.status !== "paused") return;
    session.resume();
    analytics.trackRecording("recording_resumed", {
      duration_seconds: seconds(stateRef.current.duration),
    });
  }, []);

  const stopRecording = useCallback(async (): Promise<RecordingResult | null> => {
    const session = sessionRef.current;
    const status = stateRef.current.status;
    if (!session || status === "idle" || status === "stopped") return null;
    const segmentCount = stateRef.current.segments.length;
    try {
      const result = await session.stop();
      analytics.trackRecording("recording_stopped", {
        duration_seconds: seconds(result.duration),
        segment_count: segmentCount,
        file_size_bytes: result.mergedAudio.size,
        audio_save_mode: result.audioSaveMode,
        echo_safe_mode: result.echoRiskMode,
        suppressed_echo_segments: result.suppressedEchoSegments,
      });
      lastStoppedAt.current = Date.now();
      update({ status: "stopped", duration: result.duration, segments: [] });
      return result;
    } catch (error) {
      console.error("[RecordingContext] Failed to stop recording:", error);
      const text = messageOf(error, "Failed to stop recording");
      toastError(text);
      update({ error: text });
      return null;
    }
  }, [update]);

  useEffect(() => {
    if (!isDesktopShell()) return;
    return subscribeUploadWorkerEvents((event) => {
      console.info(
        `[RecordingContext] Worker event: ${event.type} for ${event.recordingId}`,
        event.data,
      );
      setPendingRecordings((entries) => applyWorkerEvent(entries, event, Date.now()));
    });
  }, []);

  const changePending = useCallback(
    (id: string, change: Partial<PendingRecording>) =>
      setPendingRecordings((entries) => updateEntry(entries, id, change)),
    [],
  );

  const handOff = useCallback(
    async (userId: string, onComplete?: () => void): Promise<void> => {
      console.info(`${HAND_OFF_TAG} Stopping recording...`);
      const result = await stopRecording();
      if (!result) {
        console.error(`${HAND_OFF_TAG} No recording result to upload`);
        return;
      }
      console.info(`${HAND_OFF_TAG} Recording stopped`, {
        duration: result.duration,
        mergedAudioSize: result.mergedAudio.size,
        mergedAudioType: result.mergedAudio.type,
        audioSaveMode: result.audioSaveMode,
        suppressedEchoSegments: result.suppressedEchoSegments,
      });
      const recordingId = newId();
      const gradientData = generateRecordingGradient(recordingId);
      const endedAt = new Date();
      const title = defaultRecordingTitle(endedAt);
      if (overlayOpenRef.current) await closeOverlay();
      // The next recording may start at once; this one is told apart by its id from here on.
      const session = sessionRef.current;
      sessionRef.current = null;
      setState((previous) => ({
        ...INITIAL_RECORDING_STATE,
        availableInputDevices: previous.availableInputDevices,
        availableOutputDevices: previous.availableOutputDevices,
        panelMode: "hidden",
      }));
      setPendingRecordings((entries) => [
        {
          id: recordingId,
          title,
          duration: result.duration,
          createdAt: endedAt,
          status: "uploading",
          progress: 0,
          gradientData,
        },
        ...entries,
      ]);
      analytics.trackRecording("recording_upload_started", {
        recording_id: recordingId,
        file_size_bytes: result.mergedAudio.size,
        duration_seconds: seconds(result.duration),
        source: "recording",
        audio_save_mode: result.audioSaveMode,
        echo_safe_mode: result.echoRiskMode,
        suppressed_echo_segments: result.suppressedEchoSegments,
      });
      try {
        await keepStoppedRecording(result, { recordingId, userId, title, gradientData, endedAt });
        await session?.dispose();
        wakeUploadWorker();
        changePending(recordingId, { status: "uploading", progress: 5 });
        onComplete?.();
        toastInfo("Recording saved - uploading in background");
      } catch (error) {
        console.error(`${HAND_OFF_TAG} Failed to save recording:`, error);
        const text = messageOf(error, "Failed to save recording");
        toastError(`Failed to save recording: ${text}`);
        analytics.trackRecording("recording_upload_failed", {
          recording_id: recordingId,
          error_message: text,
          source: "recording",
        });
        await session?.dispose().catch(() => undefined);
        // The audio stays where the failure left it, in the local store.
        changePending(recordingId, { status: "error", error: text });
      }
    },
    [changePending, closeOverlay, stopRecording],
  );

  const stopAndUpload = useCallback(
    (userId: string, onComplete?: () => void): Promise<void> => {
      console.info(`${HAND_OFF_TAG} Called`, {
        userId,
        isDesktop: isDesktopShell(),
        hasSession: sessionRef.current !== null,
      });
      if (handOffRef.current) {
        console.warn(`${HAND_OFF_TAG} Already in progress, skipping`);
        return handOffRef.current;
      }
      const running = handOff(userId, onComplete).finally(() => {
        handOffRef.current = null;
      });
      handOffRef.current = running;
      return running;
    },
    [handOff],
  );

  useLayoutEffect(() => {
    stopAndUploadRef.current = (userId) => stopAndUpload(userId);
  }, [stopAndUpload]);

  const removePendingRecording = useCallback(
    (id: string) => setPendingRecordings((entries) => entries.filter((entry) => entry.id !== id)),
    [],
  );

  const discardRecording = useCallback(async () => {
    const current = stateRef.current;
    analytics.trackRecording("recording_discarded", {
      duration_seconds: seconds(current.duration),
      segment_count: current.segments.length,
    });
    const session = sessionRef.current;
    sessionRef.current = null;
    lastStoppedAt.current = Date.now();
    if (session) {
      await session.discard();
      await session.dispose();
    }
    setState((previous) => ({
      ...INITIAL_RECORDING_STATE,
      availableInputDevices: previous.availableInputDevices,
      availableOutputDevices: previous.availableOutputDevices,
    }));
  }, []);

  const selectService = useCallback(
    (service: TranscriptionServiceId) => update({ selectedService: service }),
    [update],
  );
  const setPanelMode = useCallback((mode: PanelMode) => update({ panelMode: mode }), [update]);
  const togglePanel = useCallback(
    () => setState((previous) => ({ ...previous, panelMode: nextPanelMode(previous.panelMode) })),
    [],
  );
  const clearError = useCallback(() => update({ error: null }), [update]);
  const markAsAutoStarted = useCallback(() => update({ wasAutoStarted: true }), [update]);
  const lastStoppedAtMs = useCallback(() => lastStoppedAt.current, []);
  const devices = useInputDevices({ setState, stateRef });

  const value = useMemo<RecordingContextValue>(
    () => ({
      ...state,
      ...devices,
      startRecording,
      pauseRecording,
      resumeRecording,
      stopRecording,
      discardRecording,
      selectService,
      setPanelMode,
      togglePanel,
      clearError,
      isAudioMonitoringEnabled,
      setAudioMonitoringEnabled,
      pendingRecordings,
      stopAndUpload,
      removePendingRecording,
      ...relay,
      markAsAutoStarted,
      lastStoppedAtMs,
    }),
    [
      relay,
      markAsAutoStarted,
      lastStoppedAtMs,
      state,
      devices,
      startRecording,
      pauseRecording,
      resumeRecording,
      stopRecording,
      discardRecording,
      selectService,
      setPanelMode,
      togglePanel,
      clearError,
      isAudioMonitoringEnabled,
      pendingRecordings,
      stopAndUpload,
      removePendingRecording,
    ],
  );

  return <RecordingContext.Provider value={value}>{children}</RecordingContext.Provider>;
}
