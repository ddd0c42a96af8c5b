import { createContext, useContext } from "react";
import type { RecordingState, PanelMode } from "../lib/recording-state";
import type { InputDeviceOperations } from "./useInputDevices";
import type { OverlayRelay } from "./useOverlayRelay";
import type { PendingRecording } from "../../uploads";
import type { RecordingResult, TranscriptionServiceId } from "../lib/types";

export interface RecordingContextValue extends RecordingState, InputDeviceOperations, OverlayRelay {
  startRecording(inputDeviceId?: string, outputDeviceId?: string): Promise<void>;
  pauseRecording(): void;
  resumeRecording(): void;
  stopRecording(): Promise<RecordingResult | null>;
  discardRecording(): Promise<void>;
  selectService(service: TranscriptionServiceId): void;
  setPanelMode(mode: PanelMode): void;
  togglePanel(): void;
  clearError(): void;
  isAudioMonitoringEnabled: boolean;
  setAudioMonitoringEnabled(enabled: boolean): void;
  /** Recordings handed to the upload road, newest first, until processed or dismissed. */
  pendingRecordings: PendingRecording[];
  /** Stops, keeps the audio with its row and upload job; never fails, one at a time. */
  stopAndUpload(userId: string, onComplete?: () => void): Promise<void>;
  removePendingRecording(id: string): void;
  /** Marks the running recording as started for a detected meeting: its end stops it. */
  markAsAutoStarted(): void;
  /** Clock time (ms) of the last stop or discard, 0 before any. */
  lastStoppedAtMs(): number;
}

export const RecordingContext = createContext<RecordingContextValue | null>(null);

export function useRecording(): RecordingContextValue {
  const value = useContext(RecordingContext);
  if (!value) throw new Error("useRecording must be used within a RecordingProvider");
  return value;
}

/** The recording context, or null where none is mounted (browser mode). */
export function useRecordingOptional(): RecordingContextValue | null {
  return useContext(RecordingContext);
}
