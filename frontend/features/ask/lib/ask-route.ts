/**
 * The chat a path names: the id of "/app/ask/c/{id}", null for exactly "/app/ask", undefined
 * for any other path (the open chat then stays as it is).
 */
export function routeSessionId(pathname: string): string | null | undefined {
  if (pathname === "/app/ask" || pathname === "/app/ask/") return null;
  const match = /^\/app\/ask\/c\/([^/]+)\/?$/.exec(pathname);
  if (!match) return undefined;
  try {
    return decodeURIComponent(match[1]!);
  } catch {
    return undefined;
  }
}
