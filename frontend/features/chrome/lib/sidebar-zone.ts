export const EXPANDED_SIDEBAR_ZONE_PX = 216;
/** Room for the macOS window buttons when the sidebar is collapsed. */
export const WINDOW_CONTROLS_ZONE_PX = 84;

export function sidebarZoneWidth(collapsed: boolean, windowControlsShown: boolean): number {
  if (!collapsed) return EXPANDED_SIDEBAR_ZONE_PX;
  return windowControlsShown ? WINDOW_CONTROLS_ZONE_PX : 0;
}

/** The window buttons are drawn by the page only on macOS, and not in full screen. */
export function showsWindowControls(
  desktop: boolean,
  userAgent: string,
  fullscreen: boolean,
): boolean {
  return desktop && /Mac/.test(userAgent) && !fullscreen;
}
