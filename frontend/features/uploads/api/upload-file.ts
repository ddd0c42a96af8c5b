import { invoke } from "@shell";

/**
 * Has the native side stream a local file to a presigned URL with one PUT; the audio never
 * passes through the page. Rejects with the command's error text.
 */
export function uploadFileToUrl(filePath: string, url: string, contentType: string): Promise<void> {
  return invoke<null>("upload_file_to_url", { filePath, url, contentType }).then(() => undefined);
}
