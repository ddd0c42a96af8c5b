import { devicePathParts } from "../lib/device-names";
import type { DeviceFile, DriveRoot, FileSystemAdapter } from "../lib/types";
import { handleStore } from "./handle-store";

type Mode = "read" | "readwrite";
type PermissionHandle = FileSystemHandle & {
  queryPermission?(options: { mode: Mode }): Promise<PermissionState>;
  requestPermission?(options: { mode: Mode }): Promise<PermissionState>;
};
type IterableDirectory = FileSystemDirectoryHandle & {
  values(): AsyncIterable<FileSystemHandle>;
};
type PickerWindow = Window & {
  showDirectoryPicker?(options: {
    id: string;
    mode: Mode;
    startIn: string;
  }): Promise<FileSystemDirectoryHandle>;
};

async function hasPermission(handle: FileSystemHandle, mode: Mode): Promise<boolean> {
  const subject = handle as PermissionHandle;
  if ((await subject.queryPermission?.({ mode })) === "granted") return true;
  return (await subject.requestPermission?.({ mode })) === "granted";
}

async function recordFolderOf(
  handle: FileSystemDirectoryHandle,
): Promise<FileSystemDirectoryHandle> {
  try {
    return await handle.getDirectoryHandle("RECORD");
  } catch {
    return handle;
  }
}

/** A folder the user picked in the browser, read through the File System Access API. */
export class WebFileSystemAdapter implements FileSystemAdapter {
  constructor(
    private readonly store = handleStore,
    private readonly picker: () => PickerWindow["showDirectoryPicker"] = () =>
      (window as PickerWindow).showDirectoryPicker?.bind(window),
  ) {}

  getDriveRoots(): Promise<string[]> {
    return Promise.resolve([]);
  }

  async requestDirectoryAccess(
    options: { startIn?: string } = {},
  ): Promise<FileSystemDirectoryHandle | null> {
    const show = this.picker();
    if (!show)
      throw new Error(
        "File System Access API not supported in this browser. Please use Chrome, Edge, or Brave.",
      );
    let handle: FileSystemDirectoryHandle;
    try {
      handle = await show({
        id: "murvelDrive",
        mode: "read",
        startIn: options.startIn ?? "downloads",
      });
    } catch (error) {
      if (error instanceof DOMException && error.name === "AbortError") return null;
      throw error;
    }
    if (!(await hasPermission(handle, "read")))
      throw new Error("Permission denied. Please grant access to the folder.");
    await this.store.set(handle);
    return handle;
  }

  async listFiles(root: DriveRoot): Promise<DeviceFile[]> {
    if (typeof root === "string") throw new Error("Invalid drive path");
    const files: DeviceFile[] = [];
    const scan = async (folder: FileSystemDirectoryHandle, prefix: string): Promise<void> => {
      for await (const entry of (folder as IterableDirectory).values()) {
        if (entry.name.startsWith(".") || devicePathParts(entry.name) === null) continue;
        if (entry.kind === "directory") {
          await scan(entry as FileSystemDirectoryHandle, `${prefix}${entry.name}/`);
        } else {
          const handle = entry as FileSystemFileHandle;
          const devicePath = prefix + entry.name;
          files.push({
            fullPath: devicePath,
            devicePath,
            folder: devicePath.split("/")[0] ?? devicePath,
            filename: entry.name,
            size: (await handle.getFile()).size,
            handle,
          });
        }
      }
    };
    await scan(await recordFolderOf(root), "");
    return files;
  }

  async readFile(file: DeviceFile): Promise<Uint8Array> {
    if (!file.handle)
      throw new Error("File handle not found. File may have been moved or deleted.");
    return new Uint8Array(await (await file.handle.getFile()).arrayBuffer());
  }

  async getDirectoryHandle(): Promise<FileSystemDirectoryHandle | null> {
    const stored = (await this.store.get()) as FileSystemDirectoryHandle | undefined | null;
    if (!stored) return null;
    try {
      if (await hasPermission(stored, "read")) return stored;
    } catch (error) {
      console.warn("Failed to verify handle permission:", error);
    }
    await this.clearDirectoryHandle();
    return null;
  }

  clearDirectoryHandle(): Promise<void> {
    return this.store.set(null);
  }

  async deleteFile(file: DeviceFile): Promise<void> {
    if (!file.handle) throw new Error("File handle not found. Cannot delete file.");
    const root = (await this.store.get()) as FileSystemDirectoryHandle | undefined | null;
    if (!root) throw new Error("Directory handle not found. Cannot delete file.");
    if (!(await hasPermission(root, "readwrite")))
      throw new Error("Write permission denied. Cannot delete file.");
    const parts = devicePathParts(file.devicePath);
    if (!parts) throw new Error("Refusing to delete a file outside the RECORD folder.");
    let folder = await recordFolderOf(root);
    for (const part of parts.slice(0, -1)) folder = await folder.getDirectoryHandle(part);
    await folder.removeEntry(parts[parts.length - 1]!);
  }
}
