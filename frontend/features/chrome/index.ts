// The window's frame: title bar, sidebar, search and the menu's view commands.
export { MenuViewTasksListener } from "./components/MenuViewTasksListener";
export { SearchProvider } from "./components/SearchProvider";
export { SidebarProvider } from "./components/SidebarProvider";
export { TitleBarControlsProvider } from "./components/TitleBarControlsProvider";
export { TitleBarGate } from "./components/TitleBarGate";
export { WindowFrame } from "./components/WindowFrame";
export { useDesktopEditingShortcuts } from "./hooks/useDesktopEditingShortcuts";
export { MENU_TOGGLE_ATTRIBUTE, WINDOW_EVENTS } from "./lib/window-events";
export { useSearch } from "./hooks/useSearch";
export { useSidebar } from "./hooks/useSidebar";
export {
  EMPTY_RECORDINGS_FILTER,
  filterBadgeCount,
  isFilterActive,
  type RecordingsFilter,
} from "./lib/recordings-filter";
export type { FilterPopoverProps, TitleBarRecording } from "./components/LibraryControls";
export { useTitleBarFilter } from "./hooks/useTitleBarFilter";
export { useTitleBarDimmed, useTitleBarWhite } from "./hooks/useTitleBarLook";
