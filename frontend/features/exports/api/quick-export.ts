import { downloadDir, isDesktopShell, join } from "@shell";
import type { Recording } from "../../../shared/types/recording";
import { bulkZipName, writeBulkExport } from "../lib/bulk-export";
import type { BulkExportOptions } from "../lib/export-kinds";
import { bufferedSink, StreamedZip } from "../lib/streamed-zip";
import { blobArchive, createTempArchive, downloadZip } from "./archive-files";
import { exportSources } from "./export-sources";

/** What the library's quick export puts in: each recording's summary, transcript and mind map as PDF. */
export const QUICK_EXPORT_OPTIONS: BulkExportOptions = {
  types: ["summary", "transcript", "mindMap"],
  formats: {
    summary: "pdf",
    transcript: "pdf",
    mindMap: "pdf",
    actionItems: "pdf",
    audio: "original",
  },
};

/**
 * Exports the recordings without asking where: into the download folder on the desktop (the
 * written path is the answer), as a browser download elsewhere (""). Null when nothing had
 * content to export.
 */
export async function quickExport(recordings: readonly Recording[]): Promise<string | null> {
  const desktop = isDesktopShell();
  const temp = desktop ? await createTempArchive() : null;
  const blob = desktop ? null : blobArchive();
  const sink = bufferedSink(temp ? temp.sink : blob!.sink);
  try {
    const zip = new StreamedZip(sink);
    const counts = await writeBulkExport(
      zip,
      recordings,
      QUICK_EXPORT_OPTIONS,
      await exportSources(),
      () => undefined,
      { current: false },
    );
    if (counts.entries === 0) {
      await temp?.discard();
      return null;
    }
    await zip.finish();
    await sink.flush();
    const zipName = bulkZipName(recordings, Date.now());
    if (!temp) {
      downloadZip(blob!.blob(), zipName);
      return "";
    }
    const target = await join(await downloadDir(), zipName);
    await temp.moveTo(target);
    return target;
  } catch (error) {
    await temp?.discard();
    throw error;
  }
}
