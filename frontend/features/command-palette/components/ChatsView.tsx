import { ExternalLink, Pencil, Trash2 } from "lucide-react";
import { type UIEvent, useEffect, useState } from "react";
import type { AskSession, PaletteChatSource } from "../../ask";
import { classNames } from "../../../shared/lib/class-names";
import { chatRowTime, groupChats } from "../lib/chat-groups";
import { PaletteInput } from "./PaletteInput";

export const CHATS_END_MARGIN_PX = 120;
export const CHATS_SEARCH_PAGING_MS = 250;

export interface ChatsViewProps {
  chats: PaletteChatSource;
  text: string;
  onText(text: string): void;
  highlight: number;
  setHighlight(index: number): void;
  focused: boolean;
  onBack(): void;
  onOpen(id: string): void;
  /** Browser mode only: the desktop shell opens no second window on the app's pages. */
  openInNewTab?(id: string): void;
  now(): Date;
}

// The rename opens on the user's press: the whole title is selected to be typed over.
const selectOnMount = (input: HTMLInputElement | null) => {
  if (input && !input.dataset.selected) {
    input.dataset.selected = "true";
    input.focus();
    input.select();
  }
};

export function ChatsView(props: ChatsViewProps) {
  const { chats, text, highlight, setHighlight } = props;
  const { initializeIfNeeded, loadMoreSessions, sessionsHasMore, loadingMoreSessions } = chats;
  const [editing, setEditing] = useState<{ id: string; text: string } | null>(null);
  const [saving, setSaving] = useState(false);

  useEffect(() => initializeIfNeeded(), [initializeIfNeeded]);

  const groups = groupChats(chats.sessions, text, props.now());
  const flat = groups.flatMap((group) => group.chats);

  // A search has to reach chats not loaded yet: keep loading while it is typed and more exist.
  const searching = text.trim() !== "";
  useEffect(() => {
    if (!searching || !sessionsHasMore || loadingMoreSessions) return;
    const timer = setTimeout(() => void loadMoreSessions(), CHATS_SEARCH_PAGING_MS);
    return () => clearTimeout(timer);
  }, [searching, sessionsHasMore, loadingMoreSessions, chats.sessions.length, loadMoreSessions]);

  const scrolled = (event: UIEvent<HTMLDivElement>) => {
    const box = event.currentTarget;
    const left = box.scrollHeight - box.scrollTop - box.clientHeight;
    if (left <= CHATS_END_MARGIN_PX && sessionsHasMore && !loadingMoreSessions) {
      void loadMoreSessions();
    }
  };

  const choose = (chat: AskSession | undefined) => {
    if (chat && chat.id !== editing?.id) props.onOpen(chat.id);
  };

  const save = async () => {
    if (!editing || saving) return;
    setSaving(true);
    try {
      if (await chats.handleRenameSession(editing.id, editing.text)) setEditing(null);
    } finally {
      setSaving(false);
    }
  };

  return (
    <>
      <PaletteInput
        placeholder="Search chats"
        value={text}
        onChange={props.onText}
        focused={props.focused}
        onBack={props.onBack}
        highlight={{
          index: highlight,
          count: flat.length,
          set: setHighlight,
          run: (index) => choose(flat[index]),
        }}
      />
      <div
        className="min-h-0 flex-1 overflow-y-auto p-2"
        onScroll={scrolled}
        data-testid="palette-chats"
      >
        {chats.sessionsLoading ? (
          <p className="px-2 py-3 text-sm text-neutral-500">Loading chats...</p>
        ) : flat.length === 0 ? (
          <p className="px-2 py-3 text-sm text-neutral-500">No chats found</p>
        ) : (
          groups.map((group) => (
            <section key={group.key}>
              <h3 className="px-2 pt-2 pb-1 text-xs font-medium text-neutral-500">
                {group.heading}
              </h3>
              <ul role="listbox" aria-label={group.heading}>
                {group.chats.map((chat) => {
                  const index = flat.indexOf(chat);
                  const title = chat.title || "New Chat";
                  return (
                    <li
                      key={chat.id}
                      role="option"
                      aria-selected={index === highlight}
                      className={classNames(
                        "group flex items-center gap-2 rounded-lg px-2 py-2",
                        index === highlight ? "bg-neutral-100" : "hover:bg-neutral-50",
                      )}
                      onMouseEnter={() => setHighlight(index)}
                    >
                      {editing?.id === chat.id ? (
                        <input
                          ref={selectOnMount}
                          aria-label="Chat title"
                          className="min-w-0 flex-1 rounded border border-neutral-300 px-1 text-sm"
                          value={editing.text}
                          disabled={saving}
                          onChange={(event) =>
                            setEditing({ id: chat.id, text: event.target.value })
                          }
                          onBlur={() => void save()}
                          onKeyDown={(event) => {
                            if (event.key === "Enter") {
                              event.preventDefault();
                              void save();
                            } else if (event.key === "Escape") {
                              // Handled here: the palette leaves Escape that was taken alone.
                              event.preventDefault();
                              setEditing(null);
                            }
                          }}
                        />
                      ) : (
                        <button
                          type="button"
                          className="flex min-w-0 flex-1 flex-col text-left"
                          onClick={() => choose(chat)}
                        >
                          <span className="flex items-center gap-2">
                            <span className="truncate text-sm text-neutral-900" title={title}>
                              {title}
                            </span>
                            {chat.id === chats.activeSessionId && (
                              <span className="rounded bg-neutral-900 px-1.5 text-[10px] text-white">
                                Current
                              </span>
                            )}
                          </span>
                          {chat.lastMessagePreview && (
                            <span className="truncate text-xs text-neutral-500">
                              {chat.lastMessagePreview}
                            </span>
                          )}
                        </button>
                      )}
                      <span className="text-xs text-neutral-400">
                        {chatRowTime(chat, props.now())}
                      </span>
                      <span className="flex gap-0.5 opacity-0 group-hover:opacity-100 focus-within:opacity-100">
                        {props.openInNewTab && (
                          <button
                            type="button"
                            aria-label="New tab"
                            title="Open in new tab"
                            className="rounded p-1 text-neutral-500 hover:bg-neutral-200"
                            onClick={() => props.openInNewTab?.(chat.id)}
                          >
                            <ExternalLink className="size-3.5" aria-hidden />
                          </button>
                        )}
                        <button
                          type="button"
                          aria-label="Rename"
                          title="Rename chat"
                          className="rounded p-1 text-neutral-500 hover:bg-neutral-200"
                          onClick={() => setEditing({ id: chat.id, text: title })}
                        >
                          <Pencil className="size-3.5" aria-hidden />
                        </button>
                        <button
                          type="button"
                          aria-label="Delete"
                          title="Delete chat"
                          className="rounded p-1 text-neutral-500 hover:bg-neutral-200"
                          onClick={() => void chats.handleDeleteSession(chat.id)}
                        >
                          <Trash2 className="size-3.5" aria-hidden />
                        </button>
                      </span>
                    </li>
                  );
                })}
              </ul>
            </section>
          ))
        )}
      </div>
    </>
  );
}
