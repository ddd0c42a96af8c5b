// The recording page's way back to the main page's views.

export const RAIL_ENTRIES = [
  { label: "Home", path: "/app" },
  { label: "Ask Murvel", path: "/app/ask" },
  { label: "Actions", path: "/app/tasks" },
  { label: "Settings", path: "/app/settings" },
] as const;

export type RailPath = (typeof RAIL_ENTRIES)[number]["path"];

const beginsWith = (path: string, prefix: string) =>
  path === prefix || path.startsWith(`${prefix}/`);

/** Whether the entry for `entryPath` is the current one; a recording belongs to Home. */
export function isRailEntryActive(pathname: string, entryPath: RailPath): boolean {
  if (entryPath === "/app") return pathname === "/app" || pathname.startsWith("/app/recordings/");
  return beginsWith(pathname, entryPath);
}
