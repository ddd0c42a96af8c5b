import { type ReactNode, useEffect } from "react";
import type { PaletteChatSource } from "../../ask";
import { classNames } from "../../../shared/lib/class-names";
import type { RecordingListItem } from "../../../shared/types/recording";
import type { PaletteControls } from "../hooks/usePaletteState";
import type { PaletteSources } from "../lib/palette-view";
import { ActionsView } from "./ActionsView";
import { ChatsView } from "./ChatsView";
import { RecordingsView } from "./RecordingsView";
import { RootView } from "./RootView";

export interface CommandPaletteProps {
  controls: PaletteControls;
  recordings: RecordingListItem[];
  recordingsLoading: boolean;
  userId: string | null;
  serverSearchUsable: boolean;
  onOpenRecording(id: string): void;
  /** Ask's chats; without them the palette has no chats view. */
  chats?: PaletteChatSource;
  onOpenChat(id: string): void;
  /** Browser mode's "New tab" on a chat; left out in the desktop shell. */
  openChatInNewTab?(id: string): void;
  /** The workspace's action items for the typed text; without it there is no actions view. */
  renderActionItems?(search: string): ReactNode;
  now?(): Date;
}

export const paletteSources = (
  props: Pick<CommandPaletteProps, "chats" | "renderActionItems">,
) => ({
  chats: Boolean(props.chats),
  actions: Boolean(props.renderActionItems),
});

/** A keyboard-driven search over recordings, chats and actions, laid over the main page. */
export function CommandPalette(props: CommandPaletteProps) {
  const { controls } = props;
  const { state, closePalette, setView, setText, setHighlight } = controls;
  const { open, closing, view } = state;
  const sources: PaletteSources = paletteSources(props);

  useEffect(() => {
    if (!open) return;
    const key = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented) return;
      if (view === "root") closePalette();
      else setView("root");
    };
    window.addEventListener("keydown", key);
    return () => window.removeEventListener("keydown", key);
  }, [open, view, closePalette, setView]);

  if (!open) return null;
  const focused = !closing;
  const back = () => setView("root");
  const highlightOf = (name: typeof view) => ({
    text: state.texts[name],
    onText: (text: string) => setText(name, text),
    highlight: state.highlights[name],
    setHighlight: (index: number) => setHighlight(name, index),
    focused,
  });

  let body: ReactNode;
  if (view === "recordings") {
    body = (
      <RecordingsView
        {...highlightOf("recordings")}
        key="recordings"
        recordings={props.recordings}
        recordingsLoading={props.recordingsLoading}
        userId={props.userId}
        serverSearchUsable={props.serverSearchUsable}
        onBack={back}
        onOpen={(id) => {
          props.onOpenRecording(id);
          closePalette();
        }}
      />
    );
  } else if (view === "chats" && props.chats) {
    const chats = props.chats;
    body = (
      <ChatsView
        {...highlightOf("chats")}
        key="chats"
        chats={chats}
        onBack={back}
        onOpen={(id) => {
          chats.setActiveSessionId(id);
          props.onOpenChat(id);
          closePalette();
        }}
        openInNewTab={props.openChatInNewTab}
        now={props.now ?? (() => new Date())}
      />
    );
  } else if (view === "actions" && props.renderActionItems) {
    body = (
      <ActionsView
        key="actions"
        text={state.texts.actions}
        onText={(text) => setText("actions", text)}
        focused={focused}
        onBack={back}
        renderActionItems={props.renderActionItems}
      />
    );
  } else {
    body = <RootView {...highlightOf("root")} key="root" sources={sources} onChoose={setView} />;
  }

  return (
    <div className="fixed inset-0 z-50 flex items-start justify-center pt-[12vh]">
      <div
        aria-hidden
        data-testid="palette-backdrop"
        className={classNames(
          "absolute inset-0 bg-black/30 backdrop-blur-sm transition-opacity duration-150",
          closing ? "opacity-0" : "opacity-100",
        )}
        onMouseDown={closePalette}
      />
      <div
        role="dialog"
        aria-label="Command palette"
        aria-modal="true"
        className={classNames(
          "relative flex max-h-[70vh] w-full max-w-[720px] flex-col overflow-hidden rounded-2xl border border-neutral-200 bg-white shadow-2xl transition duration-150",
          closing ? "scale-95 opacity-0" : "scale-100 opacity-100",
        )}
      >
        {body}
      </div>
    </div>
  );
}
