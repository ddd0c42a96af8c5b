export type PaletteView = "root" | "recordings" | "chats" | "actions";

/** Which search views exist: chats and actions only once their sources are there. */
export interface PaletteSources {
  chats: boolean;
  actions: boolean;
}

export interface RootEntry {
  label: string;
  view: Exclude<PaletteView, "root">;
}

const ROOT_ENTRIES: RootEntry[] = [
  { label: "Search conversations and highlights", view: "recordings" },
  { label: "Search chats", view: "chats" },
  { label: "Search actions", view: "actions" },
];

export function rootEntries(sources: PaletteSources, text: string): RootEntry[] {
  const needle = text.trim().toLowerCase();
  return ROOT_ENTRIES.filter(
    (entry) =>
      (entry.view === "recordings" || sources[entry.view]) &&
      entry.label.toLowerCase().includes(needle),
  );
}

/** The view the palette opens on for the page's view; a missing source opens the root. */
export function viewForPage(pageView: string, sources: PaletteSources): PaletteView {
  if (pageView === "home") return "recordings";
  if (pageView === "ask" && sources.chats) return "chats";
  if (pageView === "tasks" && sources.actions) return "actions";
  return "root";
}
