// Server and model text is hostile: only these schemes may become a link, checked on the
// parsed URL so that case, entities, white space and control characters cannot hide another.
const LINK_SCHEMES = new Set(["http:", "https:", "mailto:"]);

function parsedProtocol(href: string): string | null {
  try {
    return new URL(href).protocol;
  } catch {
    return null;
  }
}

/** True for an absolute http, https or mailto address; everything else is shown as text. */
export function isSafeLinkHref(href: string | null | undefined): href is string {
  if (typeof href !== "string") return false;
  const protocol = parsedProtocol(href.trim());
  return protocol !== null && LINK_SCHEMES.has(protocol.toLowerCase());
}

/** Remote pictures load only over https; anything else (data:, file:, http:) shows its alt text. */
export function isSafeImageSrc(src: string | null | undefined): src is string {
  return typeof src === "string" && parsedProtocol(src.trim()) === "https:";
}
