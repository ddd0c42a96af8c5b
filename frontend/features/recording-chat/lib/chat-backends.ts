// Where a recording's chat lives. A signed-in user's chat is kept by the server: one session
// per recording, loaded on opening. A shared link's chat is kept by the browser; its backend
// has the same shape and is chosen by `chatBackendFor`.
import {
  fetchRecordingChatMessages,
  fetchRecordingChatSession,
  fetchRecordingChatSuggestions,
} from "../api/chat-requests";
import { streamRecordingChatMessage } from "../api/stream-recording-chat";
import { streamSharedRecordingChatMessage } from "../api/stream-shared-chat";
import type {
  RecordingChatMessage,
  RecordingChatSession,
  RecordingChatStreamCallbacks,
} from "../types";
import { chatHistoryKey, readChatHistory, writeChatHistory } from "./chat-history";
import { withoutRewriteExchanges } from "./summary-rewrite";

export interface ChatAsk {
  recordingId: string;
  message: string;
  session: RecordingChatSession | null;
  /** The conversation before this question. */
  history: readonly RecordingChatMessage[];
  signal: AbortSignal;
  callbacks: RecordingChatStreamCallbacks;
}

export interface RecordingChatBackend {
  /** Answers each recording's suggestions from the server. */
  readonly serverSuggestions: boolean;
  /**
   * The conversation so far. Rejects when the chat cannot start at all; `onSession` hears the
   * session as soon as it is known, before its messages.
   */
  load(
    recordingId: string,
    onSession: (session: RecordingChatSession) => void,
  ): Promise<RecordingChatMessage[]>;
  suggestions(recordingId: string): Promise<string[]>;
  ask(request: ChatAsk): Promise<void>;
  /** Hears the conversation after each finished answer; a server-kept chat ignores it. */
  keep(recordingId: string, messages: readonly RecordingChatMessage[]): void;
}

const byCreation = (a: RecordingChatMessage, b: RecordingChatMessage) =>
  a.createdAt.getTime() - b.createdAt.getTime();

export const signedInChatBackend: RecordingChatBackend = {
  serverSuggestions: true,
  async load(recordingId, onSession) {
    let session: RecordingChatSession;
    try {
      session = await fetchRecordingChatSession(recordingId);
    } catch (error) {
      console.error("Failed to load recording chat session:", error);
      throw error;
    }
    onSession(session);
    try {
      const messages = await fetchRecordingChatMessages(session.id);
      return withoutRewriteExchanges([...messages].sort(byCreation));
    } catch (error) {
      // The chat still works without its past: it shows empty.
      console.error("Failed to load chat messages:", error);
      return [];
    }
  },
  suggestions: fetchRecordingChatSuggestions,
  ask: ({ recordingId, message, session, signal, callbacks }) =>
    streamRecordingChatMessage({ recordingId, message, sessionId: session?.id, signal, callbacks }),
  keep: () => undefined,
};

/**
 * A shared link's chat: nobody is signed in and the server keeps nothing, so every question
 * carries the earlier exchanges and the conversation lives in this browser under the link.
 */
export function sharedChatBackend(shareToken: string): RecordingChatBackend {
  return {
    serverSuggestions: false,
    load: (recordingId) =>
      Promise.resolve(readChatHistory(chatHistoryKey(shareToken, recordingId))),
    suggestions: () => Promise.resolve([]),
    ask: ({ recordingId, message, history, signal, callbacks }) =>
      streamSharedRecordingChatMessage({
        recordingId,
        message,
        shareToken,
        history: history.map(({ role, content }) => ({ role, content })),
        signal,
        callbacks,
      }),
    keep: (recordingId, messages) =>
      writeChatHistory(chatHistoryKey(shareToken, recordingId), messages),
  };
}

export function chatBackendFor(shareToken: string | null | undefined): RecordingChatBackend {
  return shareToken ? sharedChatBackend(shareToken) : signedInChatBackend;
}
