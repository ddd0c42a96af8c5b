export const SIDEBAR_STORAGE_KEY = "murvel-sidebar-collapsed";
/** Below this window width the sidebar starts collapsed, whatever was stored. */
export const NARROW_WINDOW_PX = 768;

export function initialSidebarCollapsed(
  windowWidth: number,
  storage: Pick<Storage, "getItem">,
): boolean {
  if (windowWidth < NARROW_WINDOW_PX) return true;
  try {
    return storage.getItem(SIDEBAR_STORAGE_KEY) === "true";
  } catch {
    return false;
  }
}

/** A storage that refuses the write only loses the choice for the next start. */
export function storeSidebarCollapsed(storage: Pick<Storage, "setItem">, collapsed: boolean): void {
  try {
    storage.setItem(SIDEBAR_STORAGE_KEY, collapsed ? "true" : "false");
  } catch {
    // The state in memory still applies for this run.
  }
}
