import { isDesktopShell } from "@shell";
import { type ReactNode, useCallback } from "react";
import { useNavigate } from "react-router";
import { usePaletteChatSource } from "../../ask";
import {
  CommandPalette,
  paletteSources,
  usePaletteShortcut,
  usePaletteState,
  viewForPage,
} from "../../command-palette";
import { pathSegment } from "../../../shared/api/path-segment";
import type { RecordingListItem } from "../../../shared/types/recording";
import type { MainView } from "../lib/main-view";

export interface MainCommandPaletteProps {
  view: MainView;
  recordings: RecordingListItem[];
  recordingsLoading: boolean;
  userId: string | null;
  serverSearchUsable: boolean;
  onOpenRecording(id: string): void;
  /** The workspace's action items for the palette's text; no actions view without it. */
  renderActionItems?(search: string): ReactNode;
}

const chatPath = (id: string) => `/app/ask/c/${pathSegment(id)}`;

// A bare window on the app's address would have neither the bridge nor the grants, and the
// shell refuses it anyway: only a browser gets "New tab".
const openChatInBrowserTab = (id: string) =>
  void window.open(`${window.location.origin}${chatPath(id)}`, "_blank", "noopener");

/** The palette as the main page offers it: Ctrl+K anywhere on the page. */
export function MainCommandPalette(props: MainCommandPaletteProps) {
  const navigate = useNavigate();
  const chats = usePaletteChatSource();
  const { view, renderActionItems } = props;
  const { chats: hasChats, actions: hasActions } = paletteSources({ chats, renderActionItems });
  const viewOnOpen = useCallback(
    () => viewForPage(view, { chats: hasChats, actions: hasActions }),
    [view, hasChats, hasActions],
  );
  const controls = usePaletteState(viewOnOpen);
  const { state, openPalette, closePalette } = controls;
  usePaletteShortcut(() => (state.open && !state.closing ? closePalette() : openPalette()));

  return (
    <CommandPalette
      controls={controls}
      recordings={props.recordings}
      recordingsLoading={props.recordingsLoading}
      userId={props.userId}
      serverSearchUsable={props.serverSearchUsable}
      onOpenRecording={props.onOpenRecording}
      chats={chats}
      onOpenChat={(id) => void navigate(chatPath(id))}
      openChatInNewTab={isDesktopShell() ? undefined : openChatInBrowserTab}
      renderActionItems={renderActionItems}
    />
  );
}
