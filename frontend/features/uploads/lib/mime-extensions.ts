// File extensions by MIME type. Three tables, because each consumer grew its own and the
// object keys and file names already written with them must keep their names.

const DIRECT_UPLOAD: Record<string, string> = {
  "audio/webm": "webm",
  "audio/ogg": "ogg",
  "audio/mp4": "m4a",
  "audio/mpeg": "mp3",
  "audio/wav": "wav",
};

const QUEUED_UPLOAD: Record<string, string> = {
  ...DIRECT_UPLOAD,
  "audio/x-wav": "wav",
  "audio/aac": "aac",
  "audio/flac": "flac",
  "audio/x-m4a": "m4a",
};

const LOCAL_AUDIO: Record<string, string> = {
  ...QUEUED_UPLOAD,
  "video/mp4": "mp4",
  "video/quicktime": "mov",
  "video/webm": "webm",
};

const lookup = (table: Record<string, string>, type: string, fallback: string) =>
  Object.hasOwn(table, type) ? (table[type] ?? fallback) : fallback;

/** The storage key's extension when the page sends the audio itself; webm otherwise. */
export const directUploadExtension = (type: string) => lookup(DIRECT_UPLOAD, type, "webm");
/** The storage key's extension of a queued upload; wav otherwise. */
export const queuedUploadExtension = (type: string) => lookup(QUEUED_UPLOAD, type, "wav");
/** The extension of a local audio file; wav otherwise. */
export const localAudioExtension = (type: string) => lookup(LOCAL_AUDIO, type, "wav");
