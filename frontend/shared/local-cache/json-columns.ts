// Every SQL cache of the front end keeps objects as JSON text in "_json" and "_data" columns.
// A broken value reads as missing instead of failing the whole read.

export function parseJsonOrNull<T = unknown>(text: string | null | undefined): T | null {
  if (!text) {
    return null;
  }
  try {
    return JSON.parse(text) as T;
  } catch {
    return null;
  }
}

export function stringifyJsonOrNull(value: unknown): string | null {
  if (value === null || value === undefined) {
    return null;
  }
  try {
    return JSON.stringify(value) ?? null;
  } catch {
    return null;
  }
}

/** A timestamp text as given, or the current ISO 8601 time when it is missing or blank. */
export function timestampOrNow(value: string | null | undefined): string {
  return typeof value === "string" && value.trim() !== "" ? value : new Date().toISOString();
}

/** Whole Unix seconds, the unit of the tables' "updated_at" columns. */
export function unixSecondsNow(): number {
  return Math.floor(Date.now() / 1000);
}
