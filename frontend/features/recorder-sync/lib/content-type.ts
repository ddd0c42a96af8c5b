const TYPES: Record<string, string> = {
  wav: "audio/wav",
  mp3: "audio/mpeg",
  m4a: "audio/x-m4a",
  mp4: "audio/mp4",
  flac: "audio/flac",
  ogg: "audio/ogg",
  ogv: "audio/ogg",
  webm: "audio/webm",
  aac: "audio/aac",
};

/** By the text after the last ".", any case; WAV, the recorder's own format, otherwise. */
export function contentTypeFor(filename: string): string {
  const dot = filename.lastIndexOf(".");
  if (dot < 0) return "audio/wav";
  return TYPES[filename.slice(dot + 1).toLowerCase()] ?? "audio/wav";
}
