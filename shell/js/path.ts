import { invoke } from "./core";

// The shell's path API. The folders come from the native side; the text operations follow
// the platform's rules (POSIX on Linux) and never look at the disk. Outside the desktop
// shell every call fails like any other shell call there.

export type BaseDirectory =
  "AppData" | "AppConfig" | "AppCache" | "Desktop" | "Document" | "Download" | "Home" | "Temp";

function path<T = string>(command: string, args: Record<string, unknown>): Promise<T> {
  return invoke<T>(`plugin:path|${command}`, args);
}

/** The folder's absolute path, with `relative` joined to it when given. */
export function resolveDirectory(directory: BaseDirectory, relative?: string): Promise<string> {
  return path("resolve_directory", { directory, path: relative });
}

/** The application-data folder, named after the app's identifier. */
export const appDataDir = (): Promise<string> => resolveDirectory("AppData");
export const appConfigDir = (): Promise<string> => resolveDirectory("AppConfig");
export const appCacheDir = (): Promise<string> => resolveDirectory("AppCache");
export const desktopDir = (): Promise<string> => resolveDirectory("Desktop");
export const documentDir = (): Promise<string> => resolveDirectory("Document");
export const downloadDir = (): Promise<string> => resolveDirectory("Download");
export const homeDir = (): Promise<string> => resolveDirectory("Home");
export const tempDir = (): Promise<string> => resolveDirectory("Temp");

/** The non-empty parts joined with the platform's separator, then normalised. */
export function join(...paths: string[]): Promise<string> {
  return path("join", { paths });
}

/** Absolute: the parts from the last absolute one on, else from the current folder. */
export function resolve(...paths: string[]): Promise<string> {
  return path("resolve", { paths });
}

export function normalize(value: string): Promise<string> {
  return path("normalize", { path: value });
}

export function dirname(value: string): Promise<string> {
  return path("dirname", { path: value });
}

/** The last component, without `ext` when it ends in it. */
export function basename(value: string, ext?: string): Promise<string> {
  return path("basename", { path: value, ext });
}

/** From the last dot of the last component, dot included: ".wav"; "" when there is none. */
export function extname(value: string): Promise<string> {
  return path("extname", { path: value });
}

export function isAbsolute(value: string): Promise<boolean> {
  return path<boolean>("is_absolute", { path: value });
}
