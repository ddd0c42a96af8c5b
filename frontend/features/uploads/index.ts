export { UploadQueueWorkerHost } from "./components/UploadQueueWorkerHost";
export {
  deleteRecordingAudio,
  readRecordingAudio,
  saveRecordingAudio,
  audioFileExists,
} from "./api/audio-store";
export { keepRecordingForUpload, type RecordingToKeep } from "./api/local-recording-store";
export {
  deleteLocalRecording,
  getLocalRecording,
  listLocalRecordings,
  updateLocalRecordingStatus,
} from "./api/local-recordings-db";
export {
  createRecording,
  getPresignedUploadUrl,
  storageKey,
  uploadAudioToS3,
  uploadRecording,
} from "./api/recording-api";
export { retryUpload } from "./api/retry-upload";
export { uploadFileToUrl } from "./api/upload-file";
export { removeOperationsForRecording } from "./api/upload-queue-db";
export { subscribeUploadWorkerEvents, triggerProcessing } from "./api/upload-queue-worker";
export { generateRandomGradient, generateRecordingGradient } from "./lib/gradient";
export { defaultRecordingTitle, importedFileTitle, newId } from "./lib/recording-names";
export type {
  GradientData,
  LocalRecording,
  PendingRecording,
  UploadAudioPayload,
  UploadOperation,
  UploadWorkerEvent,
} from "./lib/types";
