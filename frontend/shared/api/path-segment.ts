/** One value placed in a URL path: a slash, "?" or "#" in it can never reach another route. */
export function encodePathSegment(value: string): string {
  return encodeURIComponent(value);
}
