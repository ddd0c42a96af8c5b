// The recording engine: audio sources, live transcription, transcript, session and provider.
export { DesktopRecording } from "./components/DesktopRecording";
export { InputDevicePicker } from "./components/InputDevicePicker";
export { RecordingPanel, type RecordingPanelProps } from "./components/RecordingPanel";
export { RecordingPill, type RecordingPillProps } from "./components/RecordingPill";
export { LiveTranscript } from "./components/LiveTranscript";
export { RecordingProvider, type RecordingProviderProps } from "./components/RecordingProvider";
export {
  RecordingContext,
  useRecording,
  useRecordingOptional,
  type RecordingContextValue,
} from "./hooks/useRecording";
export { RecordingSession } from "./api/recording-session";
export {
  INITIAL_RECORDING_STATE,
  type PanelMode,
  type RecordingState,
} from "./lib/recording-state";
export {
  ALL_SYSTEM_AUDIO_DEVICE,
  TRANSCRIPTION_SERVICES,
  type AudioChunk,
  type AudioDevice,
  type RecordingResult,
  type RecordingStatus,
  type TranscriptSegment,
  type TranscriptionServiceId,
} from "./lib/types";
export {
  toStateUpdate,
  type OverlaySegment,
  type RecordingStateUpdate,
} from "./lib/overlay-update";
export { OVERLAY_EVENTS } from "./hooks/useOverlayRelay";
