// Checking files the page holds itself (an ordinary browser's picker or drop): the rules by
// name and size, and the length read from the file's own metadata.
import { IMPORT_ACCEPT_LIST, importRefusal } from "../lib/import-rules";

const TAG = "[DesktopUpload]";

export type AudioFileCheck =
  { valid: true; file: File; duration: number } | { valid: false; error: string };

/** Milliseconds, from a hidden media element; 0 when the metadata cannot be read. */
export function getMediaDuration(file: File): Promise<number> {
  return new Promise((resolve) => {
    const element = document.createElement(file.type.startsWith("video/") ? "video" : "audio");
    const url = URL.createObjectURL(file);
    const finish = (duration: number) => {
      URL.revokeObjectURL(url);
      element.removeAttribute("src");
      resolve(duration);
    };
    element.preload = "metadata";
    element.onloadedmetadata = () =>
      finish(Number.isFinite(element.duration) ? element.duration * 1000 : 0);
    element.onerror = () => {
      console.error("Failed to load media metadata:", element.error);
      finish(0);
    };
    element.src = url;
  });
}

export async function validateAudioFile(file: File | null | undefined): Promise<AudioFileCheck> {
  const refusal = importRefusal(file);
  if (refusal || !file) return { valid: false, error: refusal ?? "No file selected" };
  try {
    return { valid: true, file, duration: await getMediaDuration(file) };
  } catch (error) {
    console.error(`${TAG}[validateAudioFile] Failed to get media duration:`, error);
    return { valid: true, file, duration: 0 };
  }
}

/** Both lists are in the order in which the checks finished. */
export async function validateAudioFiles(files: readonly File[]): Promise<{
  validFiles: { file: File; duration: number }[];
  invalidFiles: { file: File; error: string }[];
}> {
  const validFiles: { file: File; duration: number }[] = [];
  const invalidFiles: { file: File; error: string }[] = [];
  await Promise.all(
    files.map(async (file) => {
      const check = await validateAudioFile(file);
      if (check.valid) validFiles.push({ file, duration: check.duration || 0 });
      else invalidFiles.push({ file, error: check.error || "Unknown error" });
    }),
  );
  return { validFiles, invalidFiles };
}

/** The browser's multi-file picker; cancelling answers an empty list. */
export function selectMultipleAudioFiles(): Promise<File[]> {
  return new Promise((resolve) => {
    const input = document.createElement("input");
    input.type = "file";
    input.multiple = true;
    input.accept = IMPORT_ACCEPT_LIST;
    input.onchange = () => resolve([...(input.files ?? [])]);
    input.addEventListener("cancel", () => resolve([]));
    console.info(`${TAG}[selectMultipleAudioFiles] Opening the file picker`);
    input.click();
  });
}
