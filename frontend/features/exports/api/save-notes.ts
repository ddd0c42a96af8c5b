import { isDesktopShell, save } from "@shell";
import { exportRecordingAssets } from "../../summaries";
import type { ZipFile } from "../lib/export-kinds";
import { mimeTypeOf } from "../lib/notes-files";

const BETWEEN_FILES_MS = 100;

/**
 * Saves notes as one archive where the user chooses (desktop), answering the path or null
 * when the dialog was cancelled; in a browser each file downloads on its own as
 * "{base}-{file}", 100 ms apart, and the answer is "".
 */
export async function saveNotes(base: string, files: ZipFile[]): Promise<string | null> {
  if (isDesktopShell()) {
    const zipName = `${base}-notes-${Date.now()}.zip`;
    const path = await save({
      defaultPath: zipName,
      filters: [{ name: "ZIP Archive", extensions: ["zip"] }],
    });
    if (!path) return null;
    await exportRecordingAssets(zipName, files, path);
    return path;
  }
  for (const [index, file] of files.entries()) {
    if (index > 0) await new Promise((resolve) => setTimeout(resolve, BETWEEN_FILES_MS));
    const url = URL.createObjectURL(
      new Blob([file.bytes.slice()], { type: mimeTypeOf(file.filename) }),
    );
    const link = document.createElement("a");
    link.href = url;
    link.download = `${base}-${file.filename}`;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1_000);
  }
  return "";
}
