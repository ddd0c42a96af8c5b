import { isDesktopShell, save } from "@shell";
import { downloadAudioFile } from "../../summaries";
import { audioExtension } from "../lib/audio-file-names";

/**
 * Saves the audio at a signed address: where the user chooses on the desktop (the path, or
 * null when cancelled), or as a browser download ("").
 */
export async function saveAudio(
  signedUrl: string,
  fileName: string,
  storedPath: string,
): Promise<string | null> {
  if (isDesktopShell()) {
    const path = await save({
      defaultPath: fileName,
      filters: [{ name: "Audio File", extensions: [audioExtension(storedPath)] }],
    });
    if (!path) return null;
    await downloadAudioFile(signedUrl, fileName, path);
    return path;
  }
  const link = document.createElement("a");
  link.href = signedUrl;
  link.download = fileName;
  link.target = "_blank";
  link.rel = "noopener";
  document.body.append(link);
  link.click();
  link.remove();
  return "";
}
