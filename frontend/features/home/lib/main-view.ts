export type MainView = "home" | "ask" | "tasks" | "settings";

export const VIEW_PATHS: Record<MainView, string> = {
  home: "/app",
  ask: "/app/ask",
  tasks: "/app/tasks",
  settings: "/app/settings",
};

/** The view a path of the main page shows; anything unknown is the library. */
export function viewFromPath(pathname: string): MainView {
  const path = pathname.replace(/\/+$/, "") || "/";
  if (path === "/app/ask" || path.startsWith("/app/ask/c/")) return "ask";
  if (path === "/app/tasks") return "tasks";
  if (path === "/app/settings" || path.startsWith("/app/settings/")) return "settings";
  return "home";
}

/** The settings section a path names ("/app/settings/speakers" → "speakers"), or null. */
export function settingsSectionFromPath(pathname: string): string | null {
  const match = /^\/app\/settings\/([^/]+)/.exec(pathname);
  return match?.[1] ? decodeURIComponent(match[1]) : null;
}
