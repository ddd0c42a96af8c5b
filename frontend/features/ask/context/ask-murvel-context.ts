import { createContext, useContext } from "react";
import type { AskDateFilter, AskFeedback, AskMessage, AskSession, AskStreamError } from "../types";

export interface AskMurvelContextValue {
  sessions: AskSession[];
  sessionsLoading: boolean;
  sessionsError: string | null;
  creatingSession: boolean;
  deletingSessionId: string | null;
  sessionsHasMore: boolean;
  loadingMoreSessions: boolean;
  activeSessionId: string | null;
  messages: AskMessage[];
  messagesLoading: boolean;
  messagesError: string | null;
  isStreaming: boolean;
  chatError: string | null;
  tokenLimitError: AskStreamError | null;
  inputValue: string;
  dateFilter: AskDateFilter;
  suggestions: string[];
  suggestionsLoading: boolean;
  suggestionsError: string | null;
  initializeIfNeeded: () => void;
  retryLoadSessions: () => Promise<void>;
  loadMoreSessions: () => Promise<void>;
  refreshSessions: () => Promise<void>;
  setActiveSessionId: (id: string | null) => void;
  setInputValue: (text: string) => void;
  setDateFilter: (filter: AskDateFilter) => void;
  handleStartNewSession: () => Promise<void>;
  handleSendMessage: (text?: string) => Promise<void>;
  abortStreaming: () => void;
  handleRenameSession: (id: string, title: string) => Promise<boolean>;
  handleDeleteSession: (id: string) => Promise<void>;
  handleMessageFeedback: (id: string, value: AskFeedback) => Promise<void>;
  resetAllState: () => void;
}

export const AskMurvelContext = createContext<AskMurvelContextValue | null>(null);

export function useAskMurvelContext(): AskMurvelContextValue {
  const value = useContext(AskMurvelContext);
  if (!value) throw new Error("useAskMurvelContext must be used within an AskMurvelProvider");
  return value;
}

/** What the command palette's chat list reads and calls. */
export type PaletteChatSource = Pick<
  AskMurvelContextValue,
  | "sessions"
  | "sessionsLoading"
  | "sessionsHasMore"
  | "loadingMoreSessions"
  | "activeSessionId"
  | "initializeIfNeeded"
  | "loadMoreSessions"
  | "setActiveSessionId"
  | "handleRenameSession"
  | "handleDeleteSession"
>;

/** The palette's view of the chat list, read from the Ask provider. */
export function usePaletteChatSource(): PaletteChatSource {
  const ask = useAskMurvelContext();
  return {
    sessions: ask.sessions,
    sessionsLoading: ask.sessionsLoading,
    sessionsHasMore: ask.sessionsHasMore,
    loadingMoreSessions: ask.loadingMoreSessions,
    activeSessionId: ask.activeSessionId,
    initializeIfNeeded: ask.initializeIfNeeded,
    loadMoreSessions: ask.loadMoreSessions,
    setActiveSessionId: ask.setActiveSessionId,
    handleRenameSession: ask.handleRenameSession,
    handleDeleteSession: ask.handleDeleteSession,
  };
}
