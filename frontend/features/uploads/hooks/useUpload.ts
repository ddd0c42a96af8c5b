import { createContext, useContext } from "react";
import type { PendingRecording } from "../lib/types";

export interface ChosenFile {
  file: File;
  /** Milliseconds; 0 when unknown. */
  duration: number;
}

export interface UploadContextValue {
  /** The imports not yet processed by the backend, newest first. */
  pendingRecordings: PendingRecording[];
  /** Opens the picker for several files and imports the ones that pass the checks. */
  startMultiUpload(onDone?: () => void): Promise<void>;
  /** Imports files the page already holds and has checked. */
  startMultiUploadWithFiles(files: ChosenFile[], onDone?: () => void): Promise<void>;
  /**
   * Desktop shell: imports files on disk by path (picked or dropped in this run). Refused
   * paths get the format toast; the answer tells how many were kept for upload.
   */
  importPaths(paths: readonly string[], options?: ImportPathsOptions): Promise<number>;
  removePendingRecording(id: string): void;
}

export interface ImportPathsOptions {
  /** Called once the checks let at least one file through, before the files are kept. */
  onAccepted?(): void;
  onDone?(): void;
}

export const UploadContext = createContext<UploadContextValue | null>(null);

export function useUpload(): UploadContextValue {
  const value = useContext(UploadContext);
  if (!value) throw new Error("useUpload must be used within UploadProvider");
  return value;
}

/** The upload context, or null where no provider is mounted. */
export function useUploadOptional(): UploadContextValue | null {
  return useContext(UploadContext);
}
