export { invoke, isDesktopShell, SHELL_UNAVAILABLE, type InvokeArgs } from "./core";
export type { ShellBridge, ShellEvent } from "./bridge";
export { emit, emitTo, listen, once, type EventCallback, type UnlistenFn } from "./event";
export { getCurrentWindow, Window, type DragDropEvent, type Position, type Size } from "./window";
export { getCurrent, onOpenUrl } from "./deep-link";
export { openUrl } from "./opener";
export { CLIPBOARD_UNAVAILABLE, readText, writeText } from "./clipboard";
export { getIdentifier, getName, getVersion } from "./app";
export { relaunch } from "./process";
