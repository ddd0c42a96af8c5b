// Shared recordings are public by link but must not show up in search results when the same
// front end is served on the web.
const SHARED_RECORDING_PATH_PREFIXES = ["/app/share/", "/s/", "/shared/recording"];

export function isSharedRecordingPath(pathname: string): boolean {
  return SHARED_RECORDING_PATH_PREFIXES.some((prefix) => pathname.startsWith(prefix));
}

export function keepSharedPagesOutOfSearch(doc: Document = document): void {
  if (!isSharedRecordingPath(doc.location.pathname)) {
    return;
  }
  for (const name of ["robots", "googlebot"]) {
    const meta = doc.createElement("meta");
    meta.name = name;
    meta.content = "noindex, nofollow";
    doc.head.append(meta);
  }
}
