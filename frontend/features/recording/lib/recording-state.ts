import {
  TRANSCRIPTION_SERVICES,
  type AudioDevice,
  type RecordingStatus,
  type TranscriptionServiceId,
  type TranscriptionServiceInfo,
  type TranscriptSegment,
} from "./types";

export type PanelMode = "hidden" | "expanded" | "minimized";

export interface RecordingState {
  sessionId: string | null;
  status: RecordingStatus;
  duration: number;
  segments: TranscriptSegment[];
  error: string | null;
  inputDevice: AudioDevice | null;
  outputDevice: AudioDevice | null;
  availableInputDevices: AudioDevice[];
  availableOutputDevices: AudioDevice[];
  isLoadingDevices: boolean;
  inputDeviceSelectionMode: "auto" | "manual";
  selectedService: TranscriptionServiceId;
  availableServices: TranscriptionServiceInfo[];
  panelMode: PanelMode;
  inputAudioLevel: number;
  outputAudioLevel: number;
  wasAutoStarted: boolean;
}

export const INITIAL_RECORDING_STATE: RecordingState = {
  sessionId: null,
  status: "idle",
  duration: 0,
  segments: [],
  error: null,
  inputDevice: null,
  outputDevice: null,
  availableInputDevices: [],
  availableOutputDevices: [],
  isLoadingDevices: false,
  inputDeviceSelectionMode: "auto",
  selectedService: "deepgram",
  availableServices: TRANSCRIPTION_SERVICES,
  panelMode: "hidden",
  inputAudioLevel: 0,
  outputAudioLevel: 0,
  wasAutoStarted: false,
};

export function isRecordingStatus(status: RecordingStatus): boolean {
  return status === "recording" || status === "paused";
}

/** Replaces the segment with the same id, or appends it. */
export function upsertSegment(
  segments: TranscriptSegment[],
  segment: TranscriptSegment,
): TranscriptSegment[] {
  const at = segments.findIndex((entry) => entry.id === segment.id);
  if (at < 0) return [...segments, segment];
  const next = [...segments];
  next[at] = segment;
  return next;
}

export function nextPanelMode(mode: PanelMode): PanelMode {
  return mode === "expanded" ? "minimized" : "expanded";
}

/** Lets a level through at most every `intervalMs` per source. */
export class LevelThrottle {
  private last: Record<"input" | "output", number> = { input: -Infinity, output: -Infinity };
  constructor(private readonly intervalMs = 50) {}

  accept(source: "input" | "output", now: number): boolean {
    if (now - this.last[source] < this.intervalMs) return false;
    this.last[source] = now;
    return true;
  }
}
