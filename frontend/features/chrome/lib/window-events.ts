// Events on the page's window object between the title bar and the pages it serves.
export const WINDOW_EVENTS = {
  filterChange: "recordings-filter-change",
  filterRequest: "recordings-filter-request",
  filterSync: "recordings-filter-sync",
  openRecorderSync: "open-murvel-sync",
  toggleMenu: "toggle-titlebar-menu",
  askPanelWidth: "askMurvelSidebarWidth",
} as const;

/** Marks the bar's menu button, whose press the page's menu leaves to the button's toggle. */
export const MENU_TOGGLE_ATTRIBUTE = "data-menu-toggle";
