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

export function downloadBlob(data: BlobPart, fileName: string, mimeType: string): void {
  const url = URL.createObjectURL(new Blob([data], { type: mimeType }));
  try {
    clickDownloadLink(url, fileName);
  } finally {
    URL.revokeObjectURL(url);
  }
}
