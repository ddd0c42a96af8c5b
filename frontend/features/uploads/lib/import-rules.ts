// What an imported file must be: one of the accepted audio or video types, by its name, and
// between 1 KiB and 1 GiB. The rules read only a file's name and size, so a path on disk is
// checked without reading its bytes.

/** MIME type and extension, in the order the picker and the refusal list them. */
export const ACCEPTED_AUDIO_TYPES: ReadonlyArray<readonly [string, string]> = [
  ["audio/mpeg", ".mp3"],
  ["audio/mp4", ".m4a"],
  ["audio/wav", ".wav"],
  ["audio/x-wav", ".wav"],
  ["audio/aac", ".aac"],
  ["audio/ogg", ".ogg"],
  ["audio/webm", ".webm"],
  ["audio/flac", ".flac"],
  ["audio/x-m4a", ".m4a"],
  ["audio/x-ms-wma", ".wma"],
  ["audio/x-aiff", ".aiff"],
  ["audio/x-caf", ".caf"],
  ["video/mp4", ".mp4"],
  ["video/quicktime", ".mov"],
  ["video/x-m4v", ".m4v"],
  ["video/webm", ".webm"],
  ["video/x-matroska", ".mkv"],
  ["video/avi", ".avi"],
];

export const MIN_IMPORT_BYTES = 1024;
export const MAX_IMPORT_BYTES = 1024 * 1024 * 1024;

const EXTENSIONS = ACCEPTED_AUDIO_TYPES.map(([, extension]) => extension);

/** The file picker's accept list: every MIME type, then every extension. */
export const IMPORT_ACCEPT_LIST = [
  ...ACCEPTED_AUDIO_TYPES.map(([type]) => type),
  ...EXTENSIONS,
].join(",");

/** "MP3, M4A, WAV, ..." without repeats, for the import dialog. */
export const SUPPORTED_FORMATS_LINE = `Supports ${[...new Set(EXTENSIONS)]
  .map((extension) => extension.slice(1).toUpperCase())
  .join(", ")}`;

export const UNSUPPORTED_FORMAT_TEXT = `Unsupported file format. Supported formats: ${EXTENSIONS.join(", ")}`;

/** The reason a file of this name and size cannot be imported, or null when it can. */
export function importRefusal(
  file: { name: string; size: number } | null | undefined,
): string | null {
  if (!file) return "No file selected";
  if (file.size < MIN_IMPORT_BYTES) return "File is too small (minimum 1KB)";
  if (file.size > MAX_IMPORT_BYTES)
    return `File is too large. Maximum size is ${MAX_IMPORT_BYTES / (1024 * 1024 * 1024)}GB`;
  const name = file.name.toLowerCase();
  if (!EXTENSIONS.some((extension) => name.endsWith(extension))) return UNSUPPORTED_FORMAT_TEXT;
  return null;
}

const TYPE_OF_EXTENSION: Record<string, string> = {
  mp3: "audio/mpeg",
  wav: "audio/wav",
  m4a: "audio/x-m4a",
  aac: "audio/aac",
  ogg: "audio/ogg",
  webm: "video/webm",
  flac: "audio/flac",
  wma: "audio/x-ms-wma",
  aiff: "audio/x-aiff",
  caf: "audio/x-caf",
  mp4: "video/mp4",
  mov: "video/quicktime",
  m4v: "video/x-m4v",
  mkv: "video/x-matroska",
  avi: "video/avi",
};

/** The last component of a Unix or Windows path; "audio-file" when there is none. */
export function fileNameOfPath(path: string): string {
  const name = path.split(/[/\\]/).pop() ?? "";
  return name === "" ? "audio-file" : name;
}

/** The MIME type a dropped or picked path is taken to have, from its extension. */
export function mimeTypeOfPath(path: string): string {
  const name = fileNameOfPath(path);
  const dot = name.lastIndexOf(".");
  const extension = dot >= 0 ? name.slice(dot + 1).toLowerCase() : "";
  return Object.hasOwn(TYPE_OF_EXTENSION, extension)
    ? TYPE_OF_EXTENSION[extension]!
    : "application/octet-stream";
}
