import { invoke } from "@shell";

/** Saves the audio at `url` to `outputPath` (else on the Desktop as `filename`); answers the path written. */
export function downloadAudioFile(
  url: string,
  filename: string,
  outputPath?: string | null,
): Promise<string> {
  return invoke<string>("download_audio_file", { url, filename, outputPath: outputPath ?? null });
}
