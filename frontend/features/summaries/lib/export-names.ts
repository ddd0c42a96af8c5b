/** A lower-case file-name slug of Latin letters and digits; the fallback when none is left. */
export function slugifyFileName(text: string, fallback = "recording-export"): string {
  const slug = text
    .trim()
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-+|-+$/g, "");
  return slug || fallback;
}

/** '3_standup_a1b2c3': position, title slug and the start of the id. */
export function exportFolderName(
  recording: { id: string; title?: string | null },
  position: number,
): string {
  const number = position + 1;
  const slug = slugifyFileName(recording.title || `recording_${number}`);
  return `${number}_${slug}_${recording.id.slice(0, 6)}`;
}

const SLICE = 4096;

/** Standard base64 with padding, converted in slices so long files stay within call limits. */
export function bytesToBase64(bytes: Uint8Array): string {
  let binary = "";
  for (let at = 0; at < bytes.length; at += SLICE) {
    binary += String.fromCharCode(...bytes.subarray(at, at + SLICE));
  }
  return btoa(binary);
}
