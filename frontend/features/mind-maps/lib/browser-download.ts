function clickDownloadLink(href: string, fileName: string): void {
  const link = document.createElement("a");
  link.href = href;
  link.download = fileName;
  link.style.display = "none";
  document.body.append(link);
  link.click();
  link.remove();
}

export function downloadDataUrl(dataUrl: string, fileName: string): void {
  clickDownloadLink(dataUrl, fileName);
}

/**
 * WebKitGTK reads a blob download after the click has returned: an object URL released at once
 * can lose the file, so it is released once the download has surely begun.
 */
export const OBJECT_URL_LIFETIME_MS = 40_000;

export function downloadBlob(data: BlobPart, fileName: string, mimeType: string): void {
  const url = URL.createObjectURL(new Blob([data], { type: mimeType }));
  try {
    clickDownloadLink(url, fileName);
  } finally {
    setTimeout(() => URL.revokeObjectURL(url), OBJECT_URL_LIFETIME_MS);
  }
}
