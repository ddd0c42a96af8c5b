/** The failure's own message, or `fallback` when it is no Error or has an empty message. */
export function errorMessage(error: unknown, fallback: string): string {
  return error instanceof Error && error.message ? error.message : fallback;
}
