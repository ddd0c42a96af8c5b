export type AskLayoutMode = "docked" | "overlay" | "fullscreen";

export const HISTORY_WIDTH = 224;
export const COLLAPSED_WIDTH = 56;
export const SOURCES_WIDTH = 420;

export function layoutModeFor(width: number): AskLayoutMode {
  if (width >= 1280) return "docked";
  if (width >= 900) return "overlay";
  return "fullscreen";
}

export const isNarrow = (width: number) => width < 640;

/** The right-hand panel's width, as reported to the title bar. */
export function sidePanelWidth(options: {
  dockedSourcesShown: boolean;
  collapsed: boolean;
  narrow: boolean;
}): number {
  if (options.dockedSourcesShown) return SOURCES_WIDTH;
  return options.collapsed || options.narrow ? COLLAPSED_WIDTH : HISTORY_WIDTH;
}
