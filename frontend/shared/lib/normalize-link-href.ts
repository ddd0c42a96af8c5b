const KEPT_AS_IS = /^(https?:\/\/|mailto:|tel:|#)/i;

/** A link typed by a person, made into an address: a bare host name is read as https. */
export function normalizeLinkHref(text: string | null | undefined): string {
  if (!text) return "";
  const trimmed = text.trim();
  return KEPT_AS_IS.test(trimmed) ? trimmed : `https://${trimmed}`;
}
