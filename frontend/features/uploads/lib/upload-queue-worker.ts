// Drains the upload queue: for each due job it registers the recording with the backend, asks
// for a presigned URL and has the native side stream the file there. Failed attempts come
// back after a back-off; jobs survive restarts. Everything it touches comes in through
// `UploadWorkerDependencies`, so the schedule can be tested with a fake clock.
import type { CreateRecordingInput, PresignedUpload } from "../api/recording-api";
import type {
  LocalUploadStatus,
  UploadAudioPayload,
  UploadOperation,
  UploadWorkerEvent,
} from "./types";
import { queuedUploadExtension } from "./mime-extensions";
import {
  classifyFailure,
  failureMessage,
  MAX_ATTEMPTS,
  redactSignedUrls,
  retryDelayMs,
  type UploadStep,
} from "./upload-failure";

export const POLL_INTERVAL_MS = 60_000;
export const PROGRESS_TICK_MS = 100;
/** An offline job is looked at again this late, or as soon as the connection returns. */
export const OFFLINE_RECHECK_MS = 60_000;

const TAG = "[UploadQueueWorker]";

export interface UploadWorkerDependencies {
  queue: {
    getPendingOperations(limit: number, userId?: string): Promise<UploadOperation[]>;
    markOperationProcessing(id: string): Promise<void>;
    markOperationFailed(
      id: string,
      error: string,
      retryCount: number,
      nextAttemptAt: number | null,
    ): Promise<void>;
    markOperationPermanentlyFailed(id: string, error: string): Promise<void>;
    markRecordingCreated(id: string, payload: Partial<UploadAudioPayload>): Promise<void>;
    removeOperation(id: string): Promise<void>;
    recoverStuckOperations(): Promise<number>;
    makePendingOperationsDueNow(): Promise<number>;
  };
  local: {
    updateLocalRecordingStatus(
      id: string,
      status: LocalUploadStatus,
      options?: {
        progress?: number;
        error?: string | null;
        retryCount?: number;
        lastAttempt?: number;
      },
    ): Promise<void>;
    updateLocalRecordingProgress(id: string, progress: number): Promise<void>;
    deleteLocalRecording(id: string): Promise<void>;
  };
  api: {
    createRecording(input: CreateRecordingInput): Promise<unknown>;
    getPresignedUploadUrl(
      recordingId: string,
      fileName: string,
      contentType: string,
    ): Promise<PresignedUpload>;
  };
  /** Finishes what a crash left between the local rows and the queue. */
  reconcile(): Promise<unknown>;
  uploadFile(filePath: string, url: string, contentType: string): Promise<void>;
  audioFileExists(path: string): Promise<boolean>;
  isDesktop(): boolean;
  isOnline(): boolean;
  /** Calls `handler` whenever the connection returns; answers how to stop. */
  onOnline(handler: () => void): () => void;
  now(): number;
}

export type UploadWorkerListener = (event: UploadWorkerEvent) => void;

export function createUploadQueueWorker(deps: UploadWorkerDependencies) {
  let isProcessing = false;
  let passRequested = false;
  let isInitialized = false;
  let userId: string | undefined;
  let pollTimer: ReturnType<typeof setInterval> | undefined;
  let stopListeningOnline: (() => void) | undefined;
  const listeners = new Set<UploadWorkerListener>();

  function emit(event: UploadWorkerEvent): void {
    for (const listener of listeners) {
      try {
        listener(event);
      } catch (error) {
        console.error(`${TAG} Event listener error:`, error);
      }
    }
  }

  async function reportProgress(recordingId: string, progress: number): Promise<void> {
    await deps.local.updateLocalRecordingProgress(recordingId, progress);
    emit({ type: "progress", recordingId, data: { progress } });
  }

  // The native upload reports no progress, so the bar moves on an estimate meanwhile.
  function simulateProgress(recordingId: string, size: number): () => void {
    let progress = 20;
    const step = 80 / (Math.max(2, size / 1_048_576) * 10);
    const timer = setInterval(() => {
      progress = Math.min(90, progress + step);
      reportProgress(recordingId, Math.round(progress)).catch(() => undefined);
    }, PROGRESS_TICK_MS);
    return () => clearInterval(timer);
  }

  async function recordFailure(
    operation: UploadOperation,
    error: unknown,
    step: UploadStep,
    urlRefreshed: boolean,
  ): Promise<void> {
    const { recordingId } = operation;
    const message = redactSignedUrls(failureMessage(error));
    const verdict = classifyFailure(error, step, deps.isOnline(), urlRefreshed);
    const nowMs = deps.now();

    if (verdict === "offline") {
      // No attempt is used: the connection, not the recording, is at fault.
      const retryCount = operation.retryCount;
      await deps.queue.markOperationFailed(
        operation.id,
        message,
        retryCount,
        Math.floor((nowMs + OFFLINE_RECHECK_MS) / 1000),
      );
      await deps.local.updateLocalRecordingStatus(recordingId, "queued", { error: message });
      console.info(`${TAG} Offline: ${recordingId} waits for the connection`);
      emit({ type: "failed", recordingId, data: { error: message, retryCount, willRetry: true } });
      return;
    }

    const attempts = operation.retryCount + 1;
    if (attempts < MAX_ATTEMPTS && verdict === "retry") {
      const delay = retryDelayMs(attempts);
      await deps.queue.markOperationFailed(
        operation.id,
        message,
        attempts,
        Math.floor((nowMs + delay) / 1000),
      );
      await deps.local.updateLocalRecordingStatus(recordingId, "failed", {
        error: message,
        retryCount: attempts,
        lastAttempt: Math.floor(nowMs / 1000),
      });
      console.info(
        `${TAG} Scheduled retry ${attempts}/${MAX_ATTEMPTS} for ${recordingId} in ${delay / 1000}s`,
      );
      emit({
        type: "failed",
        recordingId,
        data: { error: message, retryCount: attempts, willRetry: true },
      });
      return;
    }

    await deps.queue.markOperationPermanentlyFailed(operation.id, message);
    await deps.local.updateLocalRecordingStatus(recordingId, "failed", {
      error: message,
      retryCount: attempts,
    });
    console.info(`${TAG} Permanently failed: ${recordingId} - ${message}`);
    emit({
      type: "failed",
      recordingId,
      data: { error: message, retryCount: attempts, willRetry: false },
    });
  }

  async function processUploadOperation(operation: UploadOperation): Promise<void> {
    const { recordingId, payload } = operation;
    const path = payload.localAudioPath ?? "";
    const mimeType = payload.mimeType ?? "audio/wav";
    let step: UploadStep = "local";
    let urlRefreshed = false;
    let stopProgress: (() => void) | undefined;
    try {
      await deps.queue.markOperationProcessing(operation.id);
      await deps.local.updateLocalRecordingStatus(recordingId, "uploading", { progress: 0 });
      emit({ type: "status", recordingId, data: { status: "uploading" } });

      if (!(await deps.audioFileExists(path))) throw new Error(`Audio file not found: ${path}`);
      await reportProgress(recordingId, 5);

      const key = `${payload.userId}/recordings/${recordingId}.${queuedUploadExtension(mimeType)}`;
      if (!payload.createdOnServer) {
        step = "create";
        try {
          await deps.api.createRecording({
            recordingId,
            title: payload.title ?? "",
            duration: Math.floor((payload.duration ?? 0) / 1000),
            size: payload.size ?? 0,
            cloudUrl: key,
            recordingAt: new Date(deps.now()).toISOString(),
            gradientData: payload.gradientData ?? null,
          });
        } catch (error) {
          if (classifyFailure(error, "create", deps.isOnline(), false) !== "exists") throw error;
          console.info(`${TAG} Recording already exists on server: ${recordingId}`);
        }
        await deps.queue.markRecordingCreated(operation.id, payload);
      }

      await reportProgress(recordingId, 15);
      step = "presign";
      let { signedUrl } = await deps.api.getPresignedUploadUrl(recordingId, key, mimeType);
      await reportProgress(recordingId, 20);

      stopProgress = simulateProgress(recordingId, payload.size ?? 0);
      step = "upload";
      try {
        await deps.uploadFile(path, signedUrl, mimeType);
      } catch (error) {
        // An expired or revoked URL is no reason to give the recording up.
        if (classifyFailure(error, "upload", deps.isOnline(), false) !== "refresh-url") throw error;
        console.warn(
          `${TAG} Storage refused the upload URL of ${recordingId}; asking for a fresh one`,
        );
        urlRefreshed = true;
        step = "presign";
        ({ signedUrl } = await deps.api.getPresignedUploadUrl(recordingId, key, mimeType));
        step = "upload";
        await deps.uploadFile(path, signedUrl, mimeType);
      }
      stopProgress();
      // From here on the audio is on the server: a crash now is finished at the next start.
      await deps.local.updateLocalRecordingStatus(recordingId, "completed", { progress: 100 });
    } catch (error) {
      stopProgress?.();
      await recordFailure(operation, error, step, urlRefreshed);
      return;
    }

    try {
      await deps.queue.removeOperation(operation.id);
    } catch (error) {
      console.error(`${TAG} Failed to remove queue operation:`, error);
    }
    console.info(`${TAG} Keeping local audio: ${path}`);
    try {
      await deps.local.deleteLocalRecording(recordingId);
    } catch (error) {
      console.error(`${TAG} Failed to delete local recording:`, error);
    }
    emit({ type: "completed", recordingId });
  }

  /** Sends every due job, one at a time; a call during a pass makes the pass look again. */
  async function processQueue(): Promise<void> {
    if (!deps.isDesktop()) return;
    if (isProcessing) {
      passRequested = true;
      console.info(`[DesktopUpload]${TAG} Already processing, skipping`);
      return;
    }
    isProcessing = true;
    try {
      do {
        passRequested = false;
        while (isInitialized) {
          const [operation] = await deps.queue.getPendingOperations(1, userId);
          if (!operation) {
            console.info(`${TAG} No pending operations to process`);
            break;
          }
          await processUploadOperation(operation);
        }
      } while (passRequested && isInitialized);
    } catch (error) {
      console.error(`${TAG} Queue processing error:`, error);
    } finally {
      isProcessing = false;
    }
  }

  /**
   * Starts draining the jobs of `options.userId` (every job without it). Stuck jobs are
   * recovered and the tables reconciled before the first pass, so that pass sees them.
   */
  async function startWorker(options: { userId?: string } = {}): Promise<void> {
    if (!deps.isDesktop()) return;
    if (isInitialized) {
      console.info(`[DesktopUpload]${TAG} Already initialized`);
      return;
    }
    isInitialized = true;
    userId = options.userId;
    pollTimer = setInterval(() => void processQueue(), POLL_INTERVAL_MS);
    stopListeningOnline = deps.onOnline(() => {
      console.info(`${TAG} Network restored, making pending operations ready...`);
      deps.queue
        .makePendingOperationsDueNow()
        .then(() => processQueue())
        .catch((error: unknown) => console.error(`${TAG} Queue processing error:`, error));
    });
    try {
      const recovered = await deps.queue.recoverStuckOperations();
      if (recovered > 0) console.info(`${TAG} Recovered ${recovered} stuck operations`);
      await deps.reconcile();
    } catch (error) {
      console.error(`${TAG} Recovery error:`, error);
    }
    await processQueue();
  }

  /** A pass already running finishes its current job. */
  function stopWorker(): void {
    console.info(`${TAG} Stopping worker`);
    clearInterval(pollTimer);
    pollTimer = undefined;
    stopListeningOnline?.();
    stopListeningOnline = undefined;
    isInitialized = false;
  }

  /** After an enqueue. Before the worker started (nobody signed in), the job waits for it. */
  async function triggerProcessing(): Promise<void> {
    if (!isInitialized) {
      console.info(`${TAG} Not started; the job waits for the worker`);
      return;
    }
    await processQueue();
  }

  function subscribeUploadWorkerEvents(listener: UploadWorkerListener): () => void {
    listeners.add(listener);
    return () => listeners.delete(listener);
  }

  return {
    startWorker,
    stopWorker,
    triggerProcessing,
    processQueue,
    subscribeUploadWorkerEvents,
    isRunning: () => isInitialized,
  };
}

export type UploadQueueWorker = ReturnType<typeof createUploadQueueWorker>;
