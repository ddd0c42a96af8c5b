type Plain = Record<string, unknown>;

const isPlainObject = (value: unknown): value is Plain =>
  typeof value === "object" && value !== null && !(value instanceof Date);

/** A snake-case reply as the front end reads it: "last_used_at" → "lastUsedAt", all levels. */
export function toCamelCaseDeep<T = unknown>(value: unknown): T {
  if (Array.isArray(value)) return value.map((entry) => toCamelCaseDeep(entry)) as T;
  if (!isPlainObject(value)) return value as T;
  const converted: Plain = {};
  for (const [key, entry] of Object.entries(value)) {
    converted[key.replace(/_([a-z])/g, (_match, letter: string) => letter.toUpperCase())] =
      toCamelCaseDeep(entry);
  }
  return converted as T;
}
