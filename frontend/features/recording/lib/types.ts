// The records of a recording as the page handles them, from captured audio to the result.

/** The payload of "mic-audio-data" and "system-audio-data". */
export interface AudioDataPayload {
  /** Little-endian signed 16-bit mono PCM, standard base64. */
  data: string;
  /** PCM bytes before encoding. */
  length: number;
  sample_rate: number;
}

export type AudioSourceType = "input" | "output";

export type DeviceCategory = "usb" | "bluetooth" | "builtin" | "virtual" | "unknown";

/** A capture device as the page shows it. */
export interface AudioDevice {
  id: string;
  name: string;
  type: "microphone" | "application";
  isDefault?: boolean;
  category?: DeviceCategory;
}

export const ALL_SYSTEM_AUDIO_ID = "__ALL_SYSTEM_AUDIO__";
export const ALL_SYSTEM_AUDIO_DEVICE: AudioDevice = {
  id: ALL_SYSTEM_AUDIO_ID,
  name: "All System Audio",
  type: "application",
};

/** One piece of captured audio. */
export interface AudioChunk {
  id: string;
  source: AudioSourceType;
  data: Uint8Array;
  /** Unix milliseconds. */
  timestamp: number;
  /** Milliseconds. */
  duration: number;
  sampleRate: number;
}

export type Speaker = "You" | "Speaker 2";

export interface TranscriptSegment {
  id: string;
  source: AudioSourceType;
  speaker: Speaker;
  text: string;
  timestamp: number;
  createdAt: number;
  isFinal: boolean;
}

export type RecordingStatus = "idle" | "recording" | "paused" | "stopped";

/** The merged recording as it lies on disk: the audio never passes through the page. */
export interface RecordingAudioFile {
  path: string;
  size: number;
  /** 1: the microphone alone; 2: microphone and system audio averaged on both channels. */
  channels: 1 | 2;
  type: "audio/wav";
}

export interface RecordingResult {
  sessionId: string;
  /** Milliseconds, pauses excluded. */
  duration: number;
  segments: TranscriptSegment[];
  /** The file that is stored and uploaded. */
  mergedAudio: RecordingAudioFile;
  /** Bytes of PCM each source delivered to the page. */
  inputAudioSize: number;
  outputAudioSize: number;
  audioSaveMode: "merged";
  echoRiskMode: false;
  suppressedEchoSegments: 0;
  startTime: number;
  endTime: number;
}

export type TranscriptionServiceId = "smallest-post" | "smallest-wss" | "deepgram";

export interface TranscriptionServiceInfo {
  id: TranscriptionServiceId;
  name: string;
  description: string;
}

export const TRANSCRIPTION_SERVICES: TranscriptionServiceInfo[] = [
  {
    id: "smallest-post",
    name: "Smallest AI (HTTP)",
    description: "Chunked transcription with VAD (Lightning)",
  },
  {
    id: "smallest-wss",
    name: "Smallest AI (WebSocket)",
    description: "Real-time streaming transcription (Lightning)",
  },
  { id: "deepgram", name: "Deepgram", description: "Real-time streaming (Nova-2)" },
];

export function speakerOf(source: AudioSourceType): Speaker {
  return source === "input" ? "You" : "Speaker 2";
}
