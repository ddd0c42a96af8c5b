import { fetch as shellFetch, isDesktopShell } from "@shell";
import { networkRequester } from "../../../shared/api/requester";
import { pathSegment } from "../../../shared/api/path-segment";

/**
 * The backend has answered the presigned address both at the top of its reply and under
 * `data`; either is taken, anything else is none.
 */
export function signedUrlOf(reply: unknown): string | null {
  if (!reply || typeof reply !== "object") return null;
  const top = (reply as { signedUrl?: unknown }).signedUrl;
  if (typeof top === "string" && top) return top;
  const inner = (reply as { data?: { signedUrl?: unknown } }).data?.signedUrl;
  return typeof inner === "string" && inner ? inner : null;
}

/** A short-lived address of the recording's stored audio; none when the backend gives none. */
export async function requestAudioDownloadUrl(
  recordingId: string,
  storedPath: string,
): Promise<string | null> {
  const { data } = await networkRequester.post<unknown>(
    `/api/v1/storage/${pathSegment(recordingId)}`,
    { body: { operation: "download", fileName: storedPath } },
  );
  return signedUrlOf(data);
}

/** Fetches an outside address: through the shell's HTTP plugin on the desktop (a streamed body). */
export function fetchOutside(url: string): Promise<Response> {
  return isDesktopShell() ? shellFetch(url) : globalThis.fetch(url);
}

/** A DOCX of the Markdown made by the backend; none when it cannot be made. */
export async function markdownToDocx(
  markdown: string,
  fileName: string,
  documentType: string,
): Promise<Uint8Array | null> {
  try {
    const { data } = await networkRequester.post<{ downloadUrl?: string } | null>(
      "/api/v1/storage/markdown-to-docx",
      { body: { markdown, fileName, documentType } },
    );
    const url = (typeof data?.downloadUrl === "string" && data.downloadUrl) || signedUrlOf(data);
    if (!url) return null;
    const response = await fetchOutside(url);
    if (!response.ok) return null;
    return new Uint8Array(await response.arrayBuffer());
  } catch (error) {
    console.error("DOCX generation failed:", error);
    return null;
  }
}
