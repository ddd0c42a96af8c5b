// After Stop: the finished WAV becomes a local recording with its upload job, and the worker
// is woken. The audio is already on disk; nothing here reads it.
import {
  adoptRecordingAudio,
  keepRecordingForUpload,
  triggerProcessing,
  type GradientData,
} from "../../uploads";
import type { RecordingResult } from "../lib/types";

const TAG = "[DesktopUpload][RecordingContext.stopAndUpload]";

export interface HandOff {
  recordingId: string;
  userId: string;
  title: string;
  gradientData: GradientData;
  /** The end of the recording: the row's times. */
  endedAt: Date;
}

export async function keepStoppedRecording(result: RecordingResult, handOff: HandOff) {
  const { recordingId } = handOff;
  const mimeType = result.mergedAudio.type || "audio/wav";
  console.info(`${TAG} Step 1: Saving audio to disk for ${recordingId}`);
  const saved = await adoptRecordingAudio(recordingId, result.mergedAudio.path);
  console.info(`${TAG} Step 1 done: saved to ${saved.path} (${saved.size} bytes)`);
  // The row and its job are written together: neither exists without the other.
  console.info(`${TAG} Step 2: Inserting local recording metadata`);
  console.info(`${TAG} Step 3: Enqueuing upload`);
  await keepRecordingForUpload({
    id: recordingId,
    userId: handOff.userId,
    title: handOff.title,
    duration: result.duration,
    size: saved.size,
    localAudioPath: saved.path,
    mimeType,
    gradientData: handOff.gradientData,
    createdAt: handOff.endedAt.toISOString(),
  });
  console.info(`${TAG} Step 2 done: local recording inserted`);
  console.info(`${TAG} Step 3 done: upload enqueued`);
  return saved;
}

export function wakeUploadWorker(): void {
  console.info(`${TAG} Step 4: Triggering queue processing`);
  void triggerProcessing();
}
