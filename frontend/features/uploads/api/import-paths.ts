// Importing files the user picked or dropped in the desktop shell, by path. The checks read
// only each file's name and size, and the native side copies the file into the local store,
// so a file of any size never passes through the page.
import { copyFile, join, mkdir, open, rename, stat } from "@shell";
import {
  ACCEPTED_AUDIO_TYPES,
  fileNameOfPath,
  importRefusal,
  mimeTypeOfPath,
} from "../lib/import-rules";
import { localAudioExtension } from "../lib/mime-extensions";
import { localRecordingsFolder } from "./audio-store";

const TAG = "[DesktopUpload]";

/** A file on disk that passed the checks. */
export interface ImportPath {
  path: string;
  name: string;
  size: number;
  type: string;
}

export interface CheckedPaths {
  validPaths: ImportPath[];
  /** Files that were read but break a rule. */
  invalidPaths: { name: string; error: string }[];
  /** Paths that are no file that can be read (gone, a folder, outside the scope). */
  unreadablePaths: string[];
}

/** Checks every path by its name and size, in the order the checks finish. */
export async function checkImportPaths(paths: readonly string[]): Promise<CheckedPaths> {
  const checked: CheckedPaths = { validPaths: [], invalidPaths: [], unreadablePaths: [] };
  await Promise.all(
    paths.map(async (path) => {
      const name = fileNameOfPath(path);
      try {
        const info = await stat(path);
        if (!info.isFile) throw new Error(`Not a file: ${name}`);
        const refusal = importRefusal({ name, size: info.size });
        if (refusal) checked.invalidPaths.push({ name, error: refusal });
        else checked.validPaths.push({ path, name, size: info.size, type: mimeTypeOfPath(path) });
      } catch (error) {
        console.warn(`${TAG} Cannot read ${name}:`, error);
        checked.unreadablePaths.push(path);
      }
    }),
  );
  return checked;
}

/** The native multi-file picker; what it answers joins the file scope for this run. */
export async function pickImportPaths(): Promise<string[]> {
  const extensions = [...new Set(ACCEPTED_AUDIO_TYPES.map(([, ext]) => ext.slice(1)))];
  const chosen = await open({
    multiple: true,
    title: "Import Recording",
    filters: [{ name: "Audio and video", extensions }],
  });
  console.info(`${TAG}[selectMultipleAudioFiles] ${chosen?.length ?? 0} file(s) chosen`);
  return chosen ?? [];
}

/**
 * Copies the file to "{recordingId}.{ext}" in the local store, through a temporary name so
 * that a cut copy never carries the final one.
 */
export async function copyIntoAudioStore(
  recordingId: string,
  source: ImportPath,
  mimeType: string,
): Promise<{ path: string; size: number }> {
  const folder = await localRecordingsFolder();
  await mkdir(folder, { recursive: true });
  const path = await join(folder, `${recordingId}.${localAudioExtension(mimeType)}`);
  const partial = `${path}.part`;
  await copyFile(source.path, partial);
  await rename(partial, path);
  const { size } = await stat(path);
  console.info(`${TAG} Copied ${source.name} to ${path} (${size} bytes)`);
  return { path, size };
}
