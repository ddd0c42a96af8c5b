export { invoke, isDesktopShell, SHELL_UNAVAILABLE, type InvokeArgs } from "./core";
export type { ShellBridge, ShellEvent } from "./bridge";
export { emit, emitTo, listen, once, type EventCallback, type UnlistenFn } from "./event";
export { getCurrentWindow, Window, type DragDropEvent, type Position, type Size } from "./window";
export { getCurrent, onOpenUrl } from "./deep-link";
export { openUrl, revealItemInDir } from "./opener";
export { CLIPBOARD_UNAVAILABLE, readText, writeText } from "./clipboard";
export { getIdentifier, getName, getVersion } from "./app";
export { relaunch } from "./process";
export { Database, type QueryResult, type Row, type SqlDatabase } from "./sql";
export { fetch } from "./http";
export {
  copyFile,
  exists,
  mkdir,
  readDir,
  readFile,
  readTextFile,
  remove,
  rename,
  stat,
  writeFile,
  writeTextFile,
  type DirEntry,
  type FileInfo,
} from "./fs";
export {
  appCacheDir,
  appConfigDir,
  appDataDir,
  basename,
  desktopDir,
  dirname,
  documentDir,
  downloadDir,
  extname,
  homeDir,
  isAbsolute,
  join,
  normalize,
  resolve,
  resolveDirectory,
  tempDir,
  type BaseDirectory,
} from "./path";
export {
  open,
  save,
  type DialogFilter,
  type OpenDialogOptions,
  type SaveDialogOptions,
} from "./dialog";
export { check, Update, type DownloadEvent } from "./updater";
