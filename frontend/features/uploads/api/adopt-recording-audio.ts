import { join, rename, stat } from "@shell";
import { localRecordingsFolder } from "./audio-store";

/**
 * Gives a finished recording's WAV, already in the local store under its session's name, the
 * recording's name. A rename within one folder: the audio is never copied or cut, and a
 * failure leaves it where it was.
 */
export async function adoptRecordingAudio(
  recordingId: string,
  path: string,
): Promise<{ path: string; size: number }> {
  const target = await join(await localRecordingsFolder(), `${recordingId}.wav`);
  if (target !== path) await rename(path, target);
  const { size } = await stat(target);
  return { path: target, size };
}
