import { slugifyFileName } from "../../summaries";
import type { Recording } from "../../../shared/types/recording";
import type { BulkExportOptions } from "./export-kinds";
import { addRecordingToZip, type RecordingExportSources } from "./recording-export";
import { ArchiveFailure, type StreamedZip } from "./streamed-zip";

export interface BulkExportProgress {
  current: number;
  total: number;
  currentRecordingTitle?: string;
}

export interface BulkExportCounts {
  success: number;
  failed: number;
  /** Files written into the archive. */
  entries: number;
}

/**
 * Writes every recording's folder into the archive, one recording after the other; a
 * recording that fails is logged, counted and skipped. The cancel flag is read before each
 * recording, so a cancel takes effect once the current one is done.
 */
export async function writeBulkExport(
  zip: StreamedZip,
  recordings: readonly Recording[],
  options: BulkExportOptions,
  sources: RecordingExportSources,
  onProgress: (progress: BulkExportProgress) => void,
  cancelled: { current: boolean },
): Promise<BulkExportCounts> {
  const counts: BulkExportCounts = { success: 0, failed: 0, entries: 0 };
  for (const [position, recording] of recordings.entries()) {
    if (cancelled.current) break;
    onProgress({
      current: position + 1,
      total: recordings.length,
      currentRecordingTitle: recording.title || "Untitled Recording",
    });
    try {
      counts.entries += await addRecordingToZip(zip, recording, position, options, sources);
      counts.success += 1;
    } catch (error) {
      // The archive itself failing ends the whole export, not just this recording.
      if (error instanceof ArchiveFailure) throw error;
      console.error(`Failed to process recording ${recording.id}:`, error);
      counts.failed += 1;
    }
  }
  return counts;
}

/** "weekly-sync-export-{ms}.zip" for one recording, "murvel-bulk-export-{n}-recordings-{ms}.zip" else. */
export function bulkZipName(recordings: readonly Recording[], now: number): string {
  const [only] = recordings;
  if (recordings.length === 1 && only) {
    return `${slugifyFileName(only.title || "recording")}-export-${now}.zip`;
  }
  return `murvel-bulk-export-${recordings.length}-recordings-${now}.zip`;
}
