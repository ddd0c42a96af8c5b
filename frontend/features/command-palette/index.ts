// The Ctrl+K palette: recordings, Ask's chats and the workspace's actions, found by typing.
export {
  CommandPalette,
  paletteSources,
  type CommandPaletteProps,
} from "./components/CommandPalette";
export { usePaletteShortcut } from "./hooks/usePaletteShortcut";
export { PALETTE_CLOSE_MS, usePaletteState, type PaletteControls } from "./hooks/usePaletteState";
export { viewForPage, type PaletteView } from "./lib/palette-view";
