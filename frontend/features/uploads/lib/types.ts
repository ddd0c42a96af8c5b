/** The colour mesh drawn as a recording's artwork: nine points on a 3 x 3 grid, nine colours. */
export interface GradientData {
  vertices: { x: number; y: number }[];
  /** 0xAARRGGBB, alpha always 255. */
  colors: number[];
  themeName: string;
  patternName: string;
}

export type LocalUploadStatus = "queued" | "uploading" | "completed" | "failed";

/** A recording kept on this computer until the server has its audio. */
export interface LocalRecording {
  id: string;
  title: string;
  createdAt: string;
  recordingAt: string | null;
  /** Milliseconds. */
  duration: number;
  size: number;
  gradientData: GradientData | null;
  localAudioPath: string;
  mimeType: string;
  uploadStatus: LocalUploadStatus;
  uploadProgress: number;
  lastError: string | null;
  retryCount: number;
  /** Unix seconds. */
  lastAttempt: number | null;
  userId: string | null;
}

/** What an upload job sends; its keys are written in this order. */
export interface UploadAudioPayload {
  userId: string;
  recordingId: string;
  localAudioPath: string;
  mimeType: string;
  size: number;
  /** Milliseconds. */
  duration: number;
  title: string;
  gradientData: GradientData | null;
  /**
   * Set once the backend holds the recording, so that an attempt after a crash or a failed
   * upload goes straight to the upload instead of creating it again.
   */
  createdOnServer?: boolean;
}

export type UploadOperationStatus = "pending" | "processing" | "failed";

/** One durable job of the upload queue; times in unix seconds. */
export interface UploadOperation {
  id: string;
  type: string;
  recordingId: string;
  status: UploadOperationStatus;
  priority: number;
  retryCount: number;
  nextAttemptAt: number | null;
  lastError: string | null;
  payload: Partial<UploadAudioPayload>;
  createdAt: number;
  updatedAt: number;
}

/** The entry shown for a recording from its end until the server has processed it. */
export interface PendingRecording {
  id: string;
  title: string;
  /** Milliseconds. */
  duration: number;
  createdAt: Date;
  status: "uploading" | "processing" | "error";
  /** 0-100. */
  progress: number;
  error?: string;
  gradientData: GradientData;
  /** Milliseconds since the epoch, set when the status becomes "processing". */
  processingStartedAt?: number;
}

export type UploadWorkerEvent =
  | { type: "status"; recordingId: string; data: { status: "uploading" } }
  | { type: "progress"; recordingId: string; data: { progress: number } }
  | { type: "completed"; recordingId: string; data?: undefined }
  | {
      type: "failed";
      recordingId: string;
      data: { error: string; retryCount: number; willRetry: boolean };
    };
