/** One recording file found in the recorder's RECORD folder. */
export interface DeviceFile {
  /** Desktop: the absolute path on the drive. Browser: equal to `devicePath`. */
  fullPath: string;
  /** The path below RECORD, parts joined by "/": the backend's key for the file. */
  devicePath: string;
  /** The first part of `devicePath`. */
  folder: string;
  filename: string;
  /** Bytes; 0 when unknown. */
  size: number;
  /** Browser only. */
  handle?: FileSystemFileHandle;
}

/** A drive root text (desktop) or the picked folder (browser). */
export type DriveRoot = string | FileSystemDirectoryHandle;

export interface FileSystemAdapter {
  getDriveRoots(): Promise<string[]>;
  requestDirectoryAccess(options?: { startIn?: string }): Promise<FileSystemDirectoryHandle | null>;
  listFiles(root: DriveRoot): Promise<DeviceFile[]>;
  readFile(file: DeviceFile): Promise<Uint8Array>;
  getDirectoryHandle(): Promise<FileSystemDirectoryHandle | null>;
  clearDirectoryHandle(): Promise<void>;
  deleteFile(file: DeviceFile): Promise<void>;
}

export interface NetworkAdapter {
  uploadFile(url: string, bytes: Uint8Array, contentType: string): Promise<void>;
}

export interface AdapterSet {
  fileSystem: FileSystemAdapter;
  network: NetworkAdapter;
}

export type SyncStage = "scanning" | "filtering" | "initializing" | "uploading" | "completing";

export interface DeviceSyncProgress {
  stage: SyncStage;
  message: string;
  total?: number;
  completed?: number;
  currentFile?: string;
}

export interface SyncedFile {
  devicePath: string;
  recordingId: string;
  s3Key: string;
}

export interface FailedFile {
  devicePath: string;
  error: string;
}

export interface DeviceSyncResult {
  successCount: number;
  errorCount: number;
  failedFiles: FailedFile[];
  message: string;
  /**
   * Set when every upload was handled but the backend did not take the closing report: the
   * uploaded files are on the server, yet the sync is not finished there.
   */
  completionError?: string;
}
