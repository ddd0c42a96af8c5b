// The audio of local recordings: files in the "local_recordings" folder of the app's data
// folder, kept until the user deletes the recording (an upload leaves them in place).
import {
  appDataDir,
  exists,
  isDesktopShell,
  join,
  mkdir,
  readFile,
  remove,
  rename,
  writeFile,
} from "@shell";
import { localAudioExtension } from "../lib/mime-extensions";

const TAG = "[AudioStore]";
export const AUDIO_FOLDER = "local_recordings";
const DESKTOP_ONLY = "Audio storage is only available in desktop mode";

function requireDesktop(): void {
  if (!isDesktopShell()) throw new Error(DESKTOP_ONLY);
}

export async function localRecordingsFolder(): Promise<string> {
  requireDesktop();
  return join(await appDataDir(), AUDIO_FOLDER);
}

/**
 * Writes the audio under "{recordingId}.{ext}", replacing a file of that name. The bytes go
 * to a temporary file first, so a crash never leaves a cut file under the final name.
 */
export async function saveRecordingAudio(
  recordingId: string,
  blob: Blob,
  mimeType: string,
): Promise<{ path: string; size: number }> {
  const folder = await localRecordingsFolder();
  await mkdir(folder, { recursive: true });
  const path = await join(folder, `${recordingId}.${localAudioExtension(mimeType)}`);
  const bytes = new Uint8Array(await blob.arrayBuffer());
  const partial = `${path}.part`;
  await writeFile(partial, bytes);
  await rename(partial, path);
  console.info(`${TAG} Saved recording ${recordingId} to ${path} (${bytes.byteLength} bytes)`);
  return { path, size: bytes.byteLength };
}

export async function readRecordingAudio(path: string): Promise<Uint8Array> {
  requireDesktop();
  return readFile(path);
}

/** False outside the desktop shell and when the check itself fails. */
export async function audioFileExists(path: string): Promise<boolean> {
  if (!isDesktopShell()) return false;
  try {
    return await exists(path);
  } catch {
    return false;
  }
}

export async function deleteRecordingAudio(path: string): Promise<void> {
  requireDesktop();
  try {
    if (await exists(path)) {
      await remove(path);
      console.info(`${TAG} Deleted file: ${path}`);
    } else {
      console.info(`${TAG} File already deleted or not found: ${path}`);
    }
  } catch (error) {
    console.error(`${TAG} Failed to delete file ${path}:`, error);
    throw error;
  }
}
