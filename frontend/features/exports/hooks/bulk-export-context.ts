import { createContext, useContext } from "react";
import type { Recording } from "../../../shared/types/recording";
import type { BulkExportProgress } from "../lib/bulk-export";
import type { BulkExportOptions } from "../lib/export-kinds";

export type BulkExportStatus = "idle" | "exporting" | "completed" | "cancelled" | "error";

export interface BulkExportResult {
  success: number;
  failed: number;
}

export interface BulkExportState {
  status: BulkExportStatus;
  progress: BulkExportProgress | null;
  error: string | null;
  exportingRecordingIds: Set<string>;
  result: BulkExportResult | null;
}

export interface BulkExportContextValue extends BulkExportState {
  isExporting: boolean;
  startExport(recordings: Recording[], options: BulkExportOptions): Promise<BulkExportResult>;
  cancelExport(): void;
  resetExport(): void;
}

export const BulkExportContext = createContext<BulkExportContextValue | null>(null);

export function useBulkExport(): BulkExportContextValue {
  const value = useContext(BulkExportContext);
  if (!value) throw new Error("useBulkExport must be used within BulkExportProvider");
  return value;
}
