import { isDesktopShell } from "@shell";
import { type ReactNode, useCallback, useMemo, useRef, useState } from "react";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import type { Recording } from "../../../shared/types/recording";
import type { ArchiveTarget } from "../api/archive-targets";
import {
  BulkExportContext,
  type BulkExportResult,
  type BulkExportState,
} from "../hooks/bulk-export-context";
import { lastPathSegment } from "../lib/audio-file-names";
import type { BulkExportOptions } from "../lib/export-kinds";
import type { RecordingExportSources } from "../lib/recording-export";

export interface BulkExportServices {
  sources(): Promise<RecordingExportSources>;
  archive(): Promise<ArchiveTarget>;
}

// The document builders (PDF, DOCX, mind-map images) and the archive writer are fetched when an export starts: this
// provider sits above the login page, which must not wait for them.
const realServices: BulkExportServices = {
  sources: () => import("../api/export-sources").then((m) => m.exportSources()),
  archive: () => import("../api/archive-targets").then((m) => m.archiveTarget()),
};

const IDLE: BulkExportState = {
  status: "idle",
  progress: null,
  error: null,
  exportingRecordingIds: new Set(),
  result: null,
};
const NOTHING: BulkExportResult = { success: 0, failed: 0 };

function plural(n: number, word: string): string {
  return `${n} ${word}${n === 1 ? "" : "s"}`;
}

/** Runs one bulk export at a time in the background, with its progress and a cancel. */
export function BulkExportProvider({
  children,
  services = realServices,
}: {
  children: ReactNode;
  services?: BulkExportServices;
}) {
  const [state, setState] = useState<BulkExportState>(IDLE);
  const running = useRef(false);
  const cancelled = useRef(false);

  const startExport = useCallback(
    async (recordings: Recording[], options: BulkExportOptions): Promise<BulkExportResult> => {
      if (running.current) {
        toastError("An export is already in progress");
        return NOTHING;
      }
      running.current = true;
      cancelled.current = false;
      setState({
        status: "exporting",
        progress: { current: 0, total: recordings.length },
        error: null,
        exportingRecordingIds: new Set(recordings.map((recording) => recording.id)),
        result: null,
      });
      const finish = (next: Partial<BulkExportState>) =>
        setState({ ...IDLE, ...next, exportingRecordingIds: new Set() });
      let archive: ArchiveTarget | null = null;
      try {
        const [{ bulkZipName, writeBulkExport }, { bufferedSink, StreamedZip }] = await Promise.all(
          [import("../lib/bulk-export"), import("../lib/streamed-zip")],
        );
        archive = await services.archive();
        const sink = bufferedSink(archive.sink);
        const zip = new StreamedZip(sink);
        const counts = await writeBulkExport(
          zip,
          recordings,
          options,
          await services.sources(),
          (progress) => setState((current) => ({ ...current, progress })),
          cancelled,
        );
        if (cancelled.current) {
          await archive.discard();
          finish({ status: "cancelled", result: NOTHING });
          toastSuccess("Export cancelled");
          return NOTHING;
        }
        if (counts.entries === 0) {
          await archive.discard();
          const result = { success: 0, failed: counts.failed };
          finish({ status: "completed", result });
          return result;
        }
        await zip.finish();
        await sink.flush();
        const zipName = bulkZipName(recordings, Date.now());
        const saved = await archive.save(zipName);
        if (saved === null) {
          finish({ status: "cancelled", result: NOTHING });
          return NOTHING;
        }
        if (isDesktopShell()) toastSuccess(`Exported: ${lastPathSegment(saved, zipName)}`);
        const result = { success: counts.success, failed: counts.failed };
        finish({ status: "completed", result });
        if (result.failed === 0) toastSuccess(`Exported ${plural(result.success, "recording")}`);
        else if (result.success > 0)
          toastSuccess(
            `Exported ${result.success} of ${result.success + result.failed} recordings`,
          );
        return result;
      } catch (error) {
        await archive?.discard();
        console.error("Bulk export failed:", error);
        finish({
          status: "error",
          error: (error instanceof Error && error.message) || "Export failed",
        });
        toastError("Failed to export recordings");
        throw error;
      } finally {
        running.current = false;
      }
    },
    [services],
  );

  const cancelExport = useCallback(() => {
    if (running.current) cancelled.current = true;
  }, []);
  const resetExport = useCallback(() => setState(IDLE), []);

  const value = useMemo(
    () => ({
      ...state,
      isExporting: state.status === "exporting",
      startExport,
      cancelExport,
      resetExport,
    }),
    [state, startExport, cancelExport, resetExport],
  );
  return <BulkExportContext.Provider value={value}>{children}</BulkExportContext.Provider>;
}
