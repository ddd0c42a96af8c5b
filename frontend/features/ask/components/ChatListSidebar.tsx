import { ChevronDown } from "lucide-react";
import { useState } from "react";
import { useAskMurvelContext } from "../context/ask-murvel-context";
import { SessionItem } from "./SessionItem";

/** The chat list: newest first, more pages as it scrolls near its end. */
export function ChatListSidebar({ onOpenChat }: { onOpenChat: (id: string) => void }) {
  const ask = useAskMurvelContext();
  const [folded, setFolded] = useState(false);
  return (
    <div className="flex min-h-0 flex-1 flex-col">
      <button
        type="button"
        onClick={() => setFolded(!folded)}
        className="flex items-center gap-1 px-2 py-1 text-xs font-medium text-neutral-500"
      >
        Chats <ChevronDown size={12} className={folded ? "-rotate-90" : ""} />
      </button>
      {!folded && (
        <div
          className="min-h-0 flex-1 space-y-0.5 overflow-y-auto px-1"
          data-testid="ask-chat-list"
          onScroll={(event) => {
            const el = event.currentTarget;
            if (
              el.scrollHeight - el.scrollTop - el.clientHeight < 100 &&
              ask.sessionsHasMore &&
              !ask.loadingMoreSessions
            )
              void ask.loadMoreSessions();
          }}
        >
          {ask.sessionsError && (
            <div className="rounded-md bg-amber-50 p-2 text-xs text-amber-800">
              {ask.sessionsError}
              <button
                type="button"
                className="ml-2 underline"
                onClick={() => void ask.retryLoadSessions()}
              >
                Retry
              </button>
            </div>
          )}
          {ask.sessionsLoading && ask.sessions.length === 0 ? (
            [0, 1, 2].map((i) => (
              <div key={i} className="h-7 animate-pulse rounded-md bg-neutral-100" />
            ))
          ) : ask.sessions.length === 0 ? (
            <p className="px-2 py-1 text-xs text-neutral-500">No chats yet</p>
          ) : (
            ask.sessions.map((session) => (
              <SessionItem
                key={session.id}
                session={session}
                active={session.id === ask.activeSessionId}
                deleting={session.id === ask.deletingSessionId}
                onOpen={() => onOpenChat(session.id)}
                onRename={(title) => ask.handleRenameSession(session.id, title)}
                onDelete={() => void ask.handleDeleteSession(session.id)}
              />
            ))
          )}
          {ask.loadingMoreSessions && (
            <div className="mx-auto my-2 h-3 w-3 animate-spin rounded-full border border-neutral-400 border-t-transparent" />
          )}
        </div>
      )}
    </div>
  );
}
