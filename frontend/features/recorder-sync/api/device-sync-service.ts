import type { NetworkRequester } from "../../../shared/api/network-requester";
import { bindKeyFor } from "../lib/bind-key";
import { contentTypeFor } from "../lib/content-type";
import type {
  AdapterSet,
  DeviceFile,
  DeviceSyncProgress,
  DeviceSyncResult,
  DriveRoot,
  FailedFile,
  SyncedFile,
} from "../lib/types";

type Requester = Pick<NetworkRequester, "get" | "post">;
type Progress = (progress: DeviceSyncProgress) => void;

export interface DeviceSyncDependencies {
  requester: Requester;
  /** Streams a file from the drive to a presigned URL (desktop). */
  uploadFromPath: (path: string, url: string, contentType: string) => Promise<void>;
  desktop: () => boolean;
  now: () => Date;
}

function messageOf(error: unknown, fallback: string): string {
  if (error instanceof Error && error.message) return error.message;
  if (typeof error === "string" && error.trim() !== "") return error;
  return fallback;
}

/** Brings the recordings on the recorder into the user's account. */
export class DeviceSyncService {
  private adapters: AdapterSet | null = null;

  constructor(private readonly deps: DeviceSyncDependencies) {}

  initialize(adapters: AdapterSet): void {
    this.adapters = adapters;
  }

  private get fileSystem() {
    if (!this.adapters)
      throw new Error("DeviceSyncService not initialized. Call initialize() with adapters first.");
    return this.adapters.fileSystem;
  }

  private get network() {
    if (!this.adapters)
      throw new Error("DeviceSyncService not initialized. Call initialize() with adapters first.");
    return this.adapters.network;
  }

  getDriveRoots() {
    return Promise.resolve().then(() => this.fileSystem.getDriveRoots());
  }
  requestDirectoryAccess() {
    return Promise.resolve().then(() => this.fileSystem.requestDirectoryAccess());
  }
  getStoredDirectoryHandle() {
    return Promise.resolve().then(() => this.fileSystem.getDirectoryHandle());
  }
  clearStoredDirectoryHandle() {
    return Promise.resolve().then(() => this.fileSystem.clearDirectoryHandle());
  }
  deleteFile(file: DeviceFile) {
    return Promise.resolve().then(() => this.fileSystem.deleteFile(file));
  }

  async listUnsyncedFiles(root: DriveRoot, onProgress?: Progress): Promise<DeviceFile[]> {
    const fileSystem = this.fileSystem;
    onProgress?.({ stage: "scanning", message: "Scanning Murvel drive..." });
    const files = await fileSystem.listFiles(root);
    if (files.length === 0) return [];
    onProgress?.({ stage: "filtering", message: "Checking for new recordings..." });
    const answer = await this.deps.requester.post<{ needsSync?: string[] }>(
      "/api/v1/devices/files",
      {
        body: { devicePaths: files.map((file) => file.devicePath) },
      },
    );
    const needed = new Set(Array.isArray(answer.data?.needsSync) ? answer.data.needsSync : []);
    return files
      .filter((file) => needed.has(file.devicePath))
      .sort((a, b) => a.devicePath.localeCompare(b.devicePath));
  }

  async syncFiles(
    files: DeviceFile[],
    userId: string | null | undefined,
    onProgress?: Progress,
  ): Promise<DeviceSyncResult> {
    const fileSystem = this.fileSystem;
    if (files.length === 0)
      return { successCount: 0, errorCount: 0, failedFiles: [], message: "No files selected" };
    const { requester } = this.deps;

    const devices = await requester.get<Array<{ model_string?: string }>>("/api/v1/devices");
    const deviceId = Array.isArray(devices.data) ? devices.data[0]?.model_string : undefined;
    if (!deviceId) throw new Error("No Murvel device registered. Please register a device first.");

    onProgress?.({ stage: "initializing", message: "Starting sync session..." });
    const bindKey = bindKeyFor(userId);
    const session = await requester.post<{ token?: string }>("/api/v1/sync/initial", {
      body: { deviceId, bindKey },
    });
    const token = session.data?.token;
    if (!token) throw new Error("Failed to initialize sync session.");

    const uploadedFiles: SyncedFile[] = [];
    const failedFiles: FailedFile[] = [];
    for (const [index, file] of files.entries()) {
      onProgress?.({
        stage: "uploading",
        message: `Uploading ${index + 1} of ${files.length} files...`,
        total: files.length,
        completed: index,
        currentFile: file.filename,
      });
      try {
        uploadedFiles.push(await this.uploadOne(file, deviceId, token, fileSystem));
      } catch (error) {
        // A file removed or a drive pulled mid-sync fails here, for this file alone.
        console.error("[DeviceSyncService] Upload error:", error);
        failedFiles.push({ devicePath: file.devicePath, error: messageOf(error, "Upload failed") });
      }
    }

    onProgress?.({ stage: "completing", message: "Finalizing sync..." });
    const c = uploadedFiles.length;
    const d = failedFiles.length;
    try {
      await requester.post("/api/v1/sync/complete", {
        body: { deviceId, token, uploadedFiles, failedFiles },
      });
    } catch (error) {
      // The uploads already reached storage; saying the whole sync failed would hide that,
      // and hiding the failure would claim the backend knows about them.
      const completionError = messageOf(error, "Sync could not be finalized");
      return {
        successCount: c,
        errorCount: d,
        failedFiles,
        completionError,
        message: `Uploaded ${c} file${c === 1 ? "" : "s"}${d > 0 ? ` (${d} failed)` : ""}, but finishing the sync failed: ${completionError}`,
      };
    }
    const message =
      d > 0
        ? `Synced ${c} files (${d} failed)`
        : `Successfully synced ${c} file${c === 1 ? "" : "s"}`;
    return { successCount: c, errorCount: d, failedFiles, message };
  }

  private async uploadOne(
    file: DeviceFile,
    deviceId: string,
    token: string,
    fileSystem: AdapterSet["fileSystem"],
  ): Promise<SyncedFile> {
    const contentType = contentTypeFor(file.filename);
    const answer = await this.deps.requester.post<{
      uploadUrl?: string;
      recordingId?: string;
      s3Key?: string;
    }>("/api/v1/sync/upload", {
      body: {
        deviceId,
        token,
        fileName: file.filename,
        fileSize: file.size,
        contentType,
        timestamp: this.deps.now().toISOString(),
      },
    });
    const { uploadUrl, recordingId, s3Key } = answer.data ?? {};
    if (!uploadUrl || !recordingId || !s3Key)
      throw new Error("The server gave no upload address for this file.");
    if (this.deps.desktop()) {
      await this.deps.uploadFromPath(file.fullPath, uploadUrl, contentType);
    } else {
      await this.network.uploadFile(uploadUrl, await fileSystem.readFile(file), contentType);
    }
    return { devicePath: file.devicePath, recordingId, s3Key };
  }
}
