import {
  defaultRecordingTitle,
  generateRecordingGradient,
  keepRecordingForUpload,
  newId,
} from "../../uploads";
import {
  finishRecordingSpool,
  listInterruptedRecordings,
  type FinishedSpool,
} from "./recording-spool";

export interface RecoveredRecording {
  id: string;
  path: string;
  durationMs: number;
}

/**
 * Turns the spools of recordings that never finished (the app was killed or crashed) into
 * ordinary local recordings queued for upload for the user who made them. A spool that
 * cannot be finished stays for the next start.
 */
export async function recoverInterruptedRecordings(): Promise<RecoveredRecording[]> {
  const recovered: RecoveredRecording[] = [];
  for (const found of await listInterruptedRecordings()) {
    let file: FinishedSpool;
    try {
      file = await finishRecordingSpool(found.sessionId);
    } catch (error) {
      console.error(`[RecordingRecovery] Could not finish ${found.sessionId}:`, error);
      continue;
    }
    if (file.durationMs === 0) continue;
    const id = newId();
    const startedAt = new Date(file.startedAt);
    try {
      await keepRecordingForUpload({
        id,
        // A recording made while nobody was signed in waits to be claimed.
        userId: file.userId ?? "",
        title: defaultRecordingTitle(startedAt),
        duration: file.durationMs,
        size: file.size,
        localAudioPath: file.path,
        mimeType: "audio/wav",
        gradientData: generateRecordingGradient(id),
        createdAt: startedAt.toISOString(),
      });
    } catch (error) {
      // The WAV is on disk under the session's name; only its row is missing.
      console.error(`[RecordingRecovery] Could not keep ${file.path}:`, error);
      continue;
    }
    console.info(`[RecordingRecovery] Recovered ${file.path} as ${id}`);
    recovered.push({ id, path: file.path, durationMs: file.durationMs });
  }
  return recovered;
}
