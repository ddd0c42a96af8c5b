// The app's one upload worker, wired to the real queue, backend, native upload and network.
import { isDesktopShell } from "@shell";
import { createUploadQueueWorker } from "../lib/upload-queue-worker";
import { audioFileExists } from "./audio-store";
import { reconcileLocalRecordings } from "./local-recording-store";
import {
  deleteLocalRecording,
  updateLocalRecordingProgress,
  updateLocalRecordingStatus,
} from "./local-recordings-db";
import { createRecording, getPresignedUploadUrl } from "./recording-api";
import { uploadFileToUrl } from "./upload-file";
import {
  getPendingOperations,
  makePendingOperationsDueNow,
  markOperationFailed,
  markOperationPermanentlyFailed,
  markOperationProcessing,
  markRecordingCreated,
  recoverStuckOperations,
  removeOperation,
} from "./upload-queue-db";

export const uploadQueueWorker = createUploadQueueWorker({
  queue: {
    getPendingOperations,
    markOperationProcessing,
    markOperationFailed,
    markOperationPermanentlyFailed,
    markRecordingCreated,
    removeOperation,
    recoverStuckOperations,
    makePendingOperationsDueNow,
  },
  local: { updateLocalRecordingStatus, updateLocalRecordingProgress, deleteLocalRecording },
  api: { createRecording, getPresignedUploadUrl },
  reconcile: reconcileLocalRecordings,
  uploadFile: uploadFileToUrl,
  audioFileExists,
  isDesktop: isDesktopShell,
  isOnline: () => navigator.onLine,
  onOnline(handler) {
    window.addEventListener("online", handler);
    return () => window.removeEventListener("online", handler);
  },
  now: () => Date.now(),
});

export const {
  startWorker,
  stopWorker,
  triggerProcessing,
  processQueue,
  subscribeUploadWorkerEvents,
} = uploadQueueWorker;
