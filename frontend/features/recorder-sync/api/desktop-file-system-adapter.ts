import { invoke, readDir, readFile, remove, stat, type DirEntry, type FileInfo } from "@shell";
import { devicePathParts, isSafeEntryName } from "../lib/device-names";
import type { DeviceFile, DriveRoot, FileSystemAdapter } from "../lib/types";

const TAG = "[DesktopFileSystemAdapter]";

export interface DesktopFileSystem {
  invoke<T>(command: string): Promise<T>;
  readDir(path: string): Promise<DirEntry[]>;
  stat(path: string): Promise<FileInfo>;
  readFile(path: string): Promise<Uint8Array>;
  remove(path: string): Promise<void>;
}

const shellFileSystem: DesktopFileSystem = {
  invoke,
  readDir,
  stat,
  readFile,
  remove: (path) => remove(path),
};

function joinPath(folder: string, name: string): string {
  const separator = folder.includes("\\") && !folder.includes("/") ? "\\" : "/";
  return folder.endsWith("\\") || folder.endsWith("/") ? folder + name : folder + separator + name;
}

function trimSeparators(path: string): string {
  return path.replace(/[\\/]+$/, "");
}

/** The recorder's drive reached through the shell's file system. */
export class DesktopFileSystemAdapter implements FileSystemAdapter {
  constructor(private readonly fs: DesktopFileSystem = shellFileSystem) {}

  async getDriveRoots(): Promise<string[]> {
    try {
      const roots = await this.fs.invoke<unknown>("get_murvel_drive_locations");
      return Array.isArray(roots)
        ? roots.filter((root): root is string => typeof root === "string")
        : [];
    } catch (error) {
      console.error("Failed to detect drives:", error);
      return [];
    }
  }

  requestDirectoryAccess(): Promise<null> {
    return Promise.resolve(null);
  }

  async listFiles(root: DriveRoot): Promise<DeviceFile[]> {
    if (typeof root !== "string" || root === "") throw new Error("Invalid drive path");
    const folder = await this.recordFolder(root);
    const files: DeviceFile[] = [];
    await this.scan(folder, "", files);
    return files;
  }

  readFile(file: DeviceFile): Promise<Uint8Array> {
    return this.fs.readFile(file.fullPath);
  }

  getDirectoryHandle(): Promise<null> {
    return Promise.resolve(null);
  }

  clearDirectoryHandle(): Promise<void> {
    return Promise.resolve();
  }

  /**
   * Only a file below the RECORD folder of a drive detected right now is removed, and only
   * by the path the listing built: a changed or forged path never deletes anything else.
   */
  async deleteFile(file: DeviceFile): Promise<void> {
    const parts = devicePathParts(file.devicePath);
    if (!parts) throw new Error("Refusing to delete a file outside the RECORD folder.");
    for (const root of await this.getDriveRoots()) {
      const folder = await this.recordFolder(root).catch(() => null);
      if (folder && parts.reduce(joinPath, folder) === file.fullPath) {
        await this.fs.remove(file.fullPath);
        return;
      }
    }
    throw new Error("The file is not on a connected Murvel drive.");
  }

  private async recordFolder(root: string): Promise<string> {
    const trimmed = trimSeparators(root);
    const last = trimmed.split(/[\\/]/).pop() ?? "";
    if (last.toUpperCase() === "RECORD") return trimmed;
    let entries: DirEntry[];
    try {
      entries = await this.fs.readDir(root);
    } catch (error) {
      console.error("Unable to resolve RECORD folder:", error);
      throw new Error("Unable to read the Murvel drive contents.", { cause: error });
    }
    const record = entries.find(
      (entry) => entry.isDirectory && entry.name.toUpperCase() === "RECORD",
    );
    if (!record) throw new Error("RECORD folder not found on the Murvel drive.");
    return joinPath(root, record.name);
  }

  private async scan(folder: string, prefix: string, files: DeviceFile[]): Promise<void> {
    let entries: DirEntry[];
    try {
      entries = await this.fs.readDir(folder);
    } catch (error) {
      console.error("Failed to scan directory:", folder, error);
      throw new Error("Failed to list files on the device.", { cause: error });
    }
    for (const entry of entries) {
      if (entry.name.startsWith(".") || entry.isSymlink) continue;
      if (!isSafeEntryName(entry.name)) {
        console.warn(
          TAG,
          "Skipping an entry whose name is not a plain name:",
          JSON.stringify(entry.name),
        );
        continue;
      }
      const path = joinPath(folder, entry.name);
      if (entry.isDirectory) {
        await this.scan(path, `${prefix}${entry.name}/`, files);
      } else if (entry.isFile) {
        const devicePath = prefix + entry.name;
        files.push({
          fullPath: path,
          devicePath,
          folder: devicePath.split("/")[0] ?? devicePath,
          filename: entry.name,
          size: await this.sizeOf(path),
        });
      }
    }
  }

  private async sizeOf(path: string): Promise<number> {
    try {
      return (await this.fs.stat(path)).size || 0;
    } catch (error) {
      console.warn("Could not stat file:", path, error);
      return 0;
    }
  }
}
