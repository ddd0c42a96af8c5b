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
export { adoptRecordingAudio } from "./api/adopt-recording-audio";
export { UploadProvider } from "./components/UploadProvider";
export {
  useUpload,
  useUploadOptional,
  type ChosenFile,
  type UploadContextValue,
} from "./hooks/useUpload";
export {
  applyWorkerEvent,
  mergePendingEntries,
  pendingFromLocalRecording,
  processingIds,
  updateEntry,
  type PendingListEntry,
} from "./lib/pending-entries";
export { sanitizeUploadError, formatPendingDuration } from "./lib/upload-error";
export { announceUploadComplete, UPLOAD_COMPLETE_EVENT } from "./lib/upload-events";
export { UploadProgressCard, type UploadProgressCardProps } from "./components/UploadProgressCard";
export { useSummarizationPolling } from "./hooks/useSummarizationPolling";
export { localRecordingsQueryKey, useLocalRecordings } from "./api/local-recordings-query";
export {
  validateAudioFile,
  validateAudioFiles,
  selectMultipleAudioFiles,
  getMediaDuration,
} from "./api/validate-audio-files";
export { isRecordingProcessing } from "./lib/recording-processing";
export { ImportAudioDialog, type ImportAudioDialogProps } from "./components/ImportAudioDialog";
export { FileDropOverlay } from "./components/FileDropOverlay";
export { useFileDropZone } from "./hooks/useFileDropZone";
export { useDesktopFileDrop } from "./hooks/useDesktopFileDrop";
export { usePageFileImport } from "./hooks/usePageFileImport";
export { OBJECT_STORAGE_DOMAIN } from "./config";
