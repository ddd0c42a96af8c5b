import { slugifyFileName } from "../../summaries";

/**
 * The stored audio's extension: the text after the last "." of the path's last component when
 * it is 1 to 8 letters or digits, else "m4a". Only the last component counts: a "." in a folder
 * name would otherwise put a "/" into the file name.
 */
export function audioExtension(storedPath: string | null | undefined): string {
  const last = (storedPath ?? "").split(/[/\\]/).pop() ?? "";
  const dot = last.lastIndexOf(".");
  const extension = dot >= 0 ? last.slice(dot + 1) : "";
  return /^[A-Za-z0-9]{1,8}$/.test(extension) ? extension : "m4a";
}

/** The library's name for a recording's audio: its title kept readable, "Team-sync-Q3-final-audio.m4a". */
export function libraryAudioFileName(title: string | null | undefined, storedPath: string): string {
  const base =
    (title || "recording")
      .replace(/[^\p{L}\p{N}_\s-]/gu, "")
      .trim()
      .replace(/\s+/g, "-") || "recording";
  return `${base}-audio.${audioExtension(storedPath)}`;
}

/** The recording page's and the bulk export's name for it: "team-sync-q3-final-audio.m4a". */
export function slugAudioFileName(title: string | null | undefined, storedPath: string): string {
  return `${slugifyFileName(title || "recording")}-audio.${audioExtension(storedPath)}`;
}

/** The last part of a chosen path, after "/" or "\"; `fallback` when it is empty. */
export function lastPathSegment(path: string, fallback: string): string {
  return path.split(/[/\\]/).pop() || fallback;
}
