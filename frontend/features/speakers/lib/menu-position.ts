// Where a row's pop-up menu goes: under its button, right edges aligned, above the button when
// it does not fit below, and never closer than the margin to the window's edges.
export const ROW_MENU_WIDTH = 176;
export const WINDOW_MARGIN = 8;

export interface Box {
  top: number;
  bottom: number;
  left: number;
  right: number;
}

export function rowMenuPosition(
  button: Box,
  menuHeight: number,
  viewport: { width: number; height: number },
): { top: number; left: number } {
  const gap = 4;
  let top = button.bottom + gap;
  if (top + menuHeight > viewport.height - WINDOW_MARGIN) top = button.top - gap - menuHeight;
  top = Math.max(WINDOW_MARGIN, Math.min(top, viewport.height - WINDOW_MARGIN - menuHeight));
  let left = button.right - ROW_MENU_WIDTH;
  left = Math.max(WINDOW_MARGIN, Math.min(left, viewport.width - WINDOW_MARGIN - ROW_MENU_WIDTH));
  return { top, left };
}
