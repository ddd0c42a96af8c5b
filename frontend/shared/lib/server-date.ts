// The backend's timestamps, read the same way by every feature.

export type ServerTimestamp = string | Date | null | undefined;

// The zone, when there is one, follows the time; the date's own "-" signs are no offset.
const ZONE_AFTER_TIME = /[T ]\d{1,2}:\d{2}(?::\d{2}(?:[.,]\d+)?)?\s*(?:Z|[+-]\d{2}(?::?\d{2})?)$/i;

/** Reads a server timestamp; a text without a zone is UTC (the backend's zone-less form). */
export function parseServerDate(value: ServerTimestamp): Date | null {
  if (value === null || value === undefined || value === "") return null;
  if (value instanceof Date) return value;
  const text = value.trim();
  if (ZONE_AFTER_TIME.test(text)) return new Date(text);
  if (!/[T ]\d/.test(text)) return new Date(text);
  return new Date(`${text.replace(" ", "T")}Z`);
}

const pad2 = (n: number) => String(n).padStart(2, "0");

/** The local calendar date, "YYYY-MM-DD"; empty for no or an unreadable date. */
export function formatIsoDate(value: ServerTimestamp): string {
  const date = parseServerDate(value);
  if (!date || Number.isNaN(date.getTime())) return "";
  return `${date.getFullYear()}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;
}
