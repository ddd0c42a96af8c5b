// Error texts of the upload road made fit to show: native command texts and requester texts
// can carry presigned addresses, whose query is a credential.

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

/** The cleaned text, "Upload failed" when nothing is left, null for no text at all. */
export function sanitizeUploadError(
  text: string | null | undefined,
  storageDomain: string,
): string | null {
  if (!text) return null;
  const storageUrl = new RegExp(
    `\\(https?://[^()\\s]*s3[^()\\s]*${escapeRegExp(storageDomain)}[^()\\s]*\\)`,
    "gi",
  );
  const cleaned = text
    .replace(storageUrl, "to S3")
    .replace(/\(https?:\/\/[^()]*\)/gi, "")
    .replace(/https?:\/\/\S+/gi, "[URL removed]")
    // Credentials that arrive without an address around them are cut too.
    .replace(/\bbearer\s+\S+/gi, "Bearer [redacted]")
    .replace(/\b([\w-]*(?:signature|token|credential)[\w-]*)=[^\s&)]+/gi, "$1=[redacted]")
    .replace(/^\s*(?:GET|POST|PUT|PATCH|DELETE)\s+\/\S*\s*/i, "")
    .replace(/\s+/g, " ")
    .trim();
  if (cleaned === "") return "Upload failed";
  return cleaned.charAt(0).toUpperCase() + cleaned.slice(1);
}

/** "< 1m", "12m" or "1h 05m". */
export function formatPendingDuration(ms: number): string {
  const seconds = Math.floor(ms / 1000);
  const hours = Math.floor(seconds / 3600);
  const minutes = Math.floor((seconds % 3600) / 60);
  if (hours > 0) return `${hours}h ${String(minutes).padStart(2, "0")}m`;
  if (minutes > 0) return `${minutes}m`;
  return "< 1m";
}
