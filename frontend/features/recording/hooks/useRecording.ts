import { createContext, useContext } from "react";
import type { RecordingState, PanelMode } from "../lib/recording-state";
import type { InputDeviceOperations } from "./useInputDevices";
import type { RecordingResult, TranscriptionServiceId } from "../lib/types";

export interface RecordingContextValue extends RecordingState, InputDeviceOperations {
  startRecording(inputDeviceId?: string, outputDeviceId?: string): Promise<void>;
  pauseRecording(): void;
  resumeRecording(): void;
  stopRecording(): Promise<RecordingResult | null>;
  /** Stops and keeps the recording for upload for this user; never fails. */
  stopAndUpload(userId: string, onUploadComplete?: () => void): Promise<void>;
  discardRecording(): Promise<void>;
  selectService(service: TranscriptionServiceId): void;
  setPanelMode(mode: PanelMode): void;
  togglePanel(): void;
  clearError(): void;
  isAudioMonitoringEnabled: boolean;
  setAudioMonitoringEnabled(enabled: boolean): void;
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
