// Events on the page's window object between the title bar and the pages it serves.
export const WINDOW_EVENTS = {
  filterChange: "recordings-filter-change",
  filterRequest: "recordings-filter-request",
  filterSync: "recordings-filter-sync",
  openRecorderSync: "open-murvel-sync",
  toggleMenu: "toggle-titlebar-menu",
  askPanelWidth: "askMurvelSidebarWidth",
} as const;
