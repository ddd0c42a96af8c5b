import { invoke } from "@shell";
import { bytesToBase64 } from "../lib/export-names";

export interface ExportFile {
  /** The entry's path inside the archive, "/" or "\" between folders. */
  filename: string;
  bytes: Uint8Array;
}

/** Packs the files into one ZIP at `outputPath` (else on the Desktop); answers the path written. */
export function exportRecordingAssets(
  zipName: string,
  files: readonly ExportFile[],
  outputPath?: string | null,
): Promise<string> {
  return invoke<string>("export_recording_assets", {
    zipName,
    entries: files.map(({ filename, bytes }) => ({ filename, data: bytesToBase64(bytes) })),
    outputPath: outputPath ?? null,
  });
}
