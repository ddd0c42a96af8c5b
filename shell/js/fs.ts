import { base64ToBytes, bytesToBase64 } from "./base64";
import { invoke } from "./core";

// The shell's file system, within the fs scope: the app's data folder, the temporary
// folder's direct children, the removable drives it lists, and whatever the user picked in a dialog
// or dropped on a window during this run. A path outside fails with "forbidden path: {path}";
// other failures name the operation, the path and the system's reason.

export interface DirEntry {
  name: string;
  isDirectory: boolean;
  isFile: boolean;
  isSymlink: boolean;
}

export interface FileInfo {
  /** Bytes; 0 for anything but a regular file. */
  size: number;
  mtime: Date;
  isFile: boolean;
  isDirectory: boolean;
}

export interface MkdirOptions {
  /** Also create missing parents, and accept a folder that already exists. */
  recursive?: boolean;
}

export interface RemoveOptions {
  /** Remove a folder with everything in it. */
  recursive?: boolean;
}

function fs<T = void>(command: string, args: Record<string, unknown>): Promise<T> {
  return invoke<T>(`plugin:fs|${command}`, args);
}

export function exists(path: string): Promise<boolean> {
  return fs<boolean>("exists", { path });
}

export function mkdir(path: string, options: MkdirOptions = {}): Promise<void> {
  return fs("mkdir", { path, options });
}

export interface WriteFileOptions {
  /** Add the bytes at the file's end (creating it when missing), to write a large file in chunks. */
  append?: boolean;
}

/** Creates the file or replaces what it held, unless appending. */
export function writeFile(
  path: string,
  data: Uint8Array | ArrayBuffer,
  options: WriteFileOptions = {},
): Promise<void> {
  return fs("write_file", {
    path,
    data: bytesToBase64(data),
    ...(options.append ? { options: { append: true } } : {}),
  });
}

export async function readFile(path: string): Promise<Uint8Array> {
  return base64ToBytes(await fs<string>("read_file", { path }));
}

export function writeTextFile(path: string, contents: string): Promise<void> {
  return fs("write_text_file", { path, contents });
}

/** The file as UTF-8 text. */
export function readTextFile(path: string): Promise<string> {
  return fs<string>("read_text_file", { path });
}

export function remove(path: string, options: RemoveOptions = {}): Promise<void> {
  return fs("remove", { path, options });
}

/** The folder's entries, sorted by name; links are reported as links, not followed. */
export function readDir(path: string): Promise<DirEntry[]> {
  return fs<DirEntry[]>("read_dir", { path });
}

export async function stat(path: string): Promise<FileInfo> {
  const info = await fs<Omit<FileInfo, "mtime"> & { mtime: number }>("stat", { path });
  return { ...info, mtime: new Date(info.mtime) };
}

/** Replaces an existing target. */
export function copyFile(fromPath: string, toPath: string): Promise<void> {
  return fs("copy_file", { fromPath, toPath });
}

export function rename(oldPath: string, newPath: string): Promise<void> {
  return fs("rename", { oldPath, newPath });
}
