import type { LocalRecording } from "../../uploads";
import type { RecordingListItem } from "../../../shared/types/recording";

/** A recording still on this computer as the list shows it; its duration in whole seconds. */
export function toLocalListItem(local: LocalRecording): RecordingListItem {
  return {
    id: local.id,
    title: local.title,
    recordingAt: local.recordingAt ?? undefined,
    createdAt: local.createdAt,
    gradientData: local.gradientData as RecordingListItem["gradientData"],
    duration: local.duration > 0 ? Math.floor(local.duration / 1000) : 0,
    description: null,
    folder: null,
    summarization: null,
    tags: null,
    speakerCount: null,
    hasSummarization: false,
    isLocalOnly: true,
    localUploadStatus: local.uploadStatus,
    localUploadProgress: local.uploadProgress,
    localError: local.lastError,
    localAudioPath: local.localAudioPath,
  };
}

/** The rows the library lists above the server's: everything not yet uploaded. */
export function localListItems(locals: readonly LocalRecording[]): RecordingListItem[] {
  return locals.filter((local) => local.uploadStatus !== "completed").map(toLocalListItem);
}
