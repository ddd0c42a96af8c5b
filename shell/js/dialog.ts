import { invoke } from "./core";

// The shell's file dialogs. What the user chooses joins the fs scope for the rest of this
// run, so the page may then write the file it asked to save, or read the ones it asked to
// open. Outside the desktop shell every call fails like any other shell call there.

export interface DialogFilter {
  name: string;
  /** Without the dot: ["mp3", "wav"]; "*" for every file. */
  extensions: string[];
}

export interface SaveDialogOptions {
  title?: string;
  /** A folder to start in, a file to propose, or only a name to propose. */
  defaultPath?: string;
  filters?: DialogFilter[];
}

export interface OpenDialogOptions {
  title?: string;
  defaultPath?: string;
  filters?: DialogFilter[];
  multiple?: boolean;
  /** Choose folders instead of files; a chosen folder joins the scope with its contents. */
  directory?: boolean;
}

/** The path to save under, or null when the user cancelled. */
export function save(options: SaveDialogOptions = {}): Promise<string | null> {
  return invoke<string | null>("plugin:dialog|save", { ...options });
}

/** The chosen path (a list of them with `multiple`), or null when the user cancelled. */
export function open(options: OpenDialogOptions & { multiple: true }): Promise<string[] | null>;
export function open(options?: OpenDialogOptions): Promise<string | null>;
export function open(options: OpenDialogOptions = {}): Promise<string | string[] | null> {
  return invoke<string | string[] | null>("plugin:dialog|open", { ...options });
}
