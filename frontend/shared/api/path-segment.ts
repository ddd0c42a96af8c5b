// Every value the app puts into a URL path goes through here, so an id can never add a
// segment, climb a level or start a query.

/**
 * One path segment for `value`. URL parsing resolves "." and ".." (also spelled "%2E") into
 * another route and an empty value drops the segment, so those are refused, not encoded.
 */
export function pathSegment(value: string | number): string {
  const text = String(value);
  if (text === "" || text === "." || text === "..") {
    throw new Error(`Not usable as a path segment: "${text}"`);
  }
  return encodeURIComponent(text);
}
