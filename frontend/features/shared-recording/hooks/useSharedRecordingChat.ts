import { useCallback, useEffect, useRef, useState } from "react";
import { analytics, ANALYTICS_EVENTS } from "../../../shared/analytics";
import { streamSharedRecordingChatMessage, UNFINISHED_REPLY } from "../api/stream-shared-chat";
import {
  chatHistoryKey,
  readChatHistory,
  writeChatHistory,
  type StoredChatMessage,
} from "../lib/chat-history";
import { chatSuggestions } from "../lib/chat-suggestions";

export type RecordingChatMessage = StoredChatMessage;

export interface RecordingChatOptions {
  recordingId: string | null | undefined;
  shareToken: string;
  skip?: boolean;
}

const STREAM_FAILED = "Something went wrong while talking to Murvel.";

const isAbort = (error: unknown) =>
  (error instanceof Error || error instanceof DOMException) && error.name === "AbortError";

/**
 * The chat about a shared recording. The server keeps nothing: every question carries the
 * earlier exchanges, and the conversation lives in this browser under the link's token.
 */
export function useSharedRecordingChat({
  recordingId,
  shareToken,
  skip = false,
}: RecordingChatOptions) {
  const key = skip || !recordingId ? null : chatHistoryKey(shareToken, recordingId);
  const [messages, setMessages] = useState<RecordingChatMessage[]>(() => readChatHistory(key));
  const [shownKey, setShownKey] = useState(key);
  const [isStreaming, setIsStreaming] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [inputValue, setInputValue] = useState("");
  const controller = useRef<AbortController | null>(null);
  const latest = useRef(messages);
  const saveWhenSettled = useRef(false);

  // Another recording or link: its own conversation, and the running answer is left behind.
  if (shownKey !== key) {
    setShownKey(key);
    setMessages(readChatHistory(key));
    setIsStreaming(false);
    setError(null);
  }
  useEffect(
    () => () => {
      controller.current?.abort();
      controller.current = null;
    },
    [key],
  );

  useEffect(() => {
    latest.current = messages;
    if (!saveWhenSettled.current || messages.some((m) => m.isStreaming)) return;
    saveWhenSettled.current = false;
    writeChatHistory(key, messages);
  }, [messages, key]);

  const sendMessage = useCallback(
    async (text?: string) => {
      if (!recordingId) {
        setError("No recording selected.");
        return;
      }
      if (controller.current) return;
      const content = (text ?? inputValue).trim();
      if (!content) return;
      setInputValue("");
      setError(null);
      analytics.trackAskMurvel(ANALYTICS_EVENTS.ASK_MURVEL_MESSAGE_SENT, {
        session_id: "",
        recording_id: recordingId,
        context_scope: "recording",
        message_length: content.length,
        is_streaming: true,
      });
      const now = new Date();
      const history = latest.current
        .filter((m) => !m.isStreaming && m.content !== "")
        .map(({ role, content: said }) => ({ role, content: said }));
      let answerId = `assistant-${now.getTime()}`;
      const question: RecordingChatMessage = {
        id: `user-${now.getTime()}`,
        sessionId: "",
        role: "user",
        content,
        createdAt: now,
        updatedAt: now,
      };
      const pending: RecordingChatMessage = {
        id: answerId,
        sessionId: "",
        role: "assistant",
        content: "",
        createdAt: now,
        updatedAt: now,
        isStreaming: true,
      };
      setMessages((list) => [...list, question, pending]);
      setIsStreaming(true);
      const running = new AbortController();
      controller.current = running;
      const startedAt = Date.now();
      // The id is read now: the update runs later, after the answer may have taken the server's.
      const patchAnswer = (patch: (m: RecordingChatMessage) => Partial<RecordingChatMessage>) => {
        const target = answerId;
        setMessages((list) => list.map((m) => (m.id === target ? { ...m, ...patch(m) } : m)));
      };
      const fail = (message: string) => {
        patchAnswer(() => ({ error: message, isStreaming: false, updatedAt: new Date() }));
      };
      try {
        await streamSharedRecordingChatMessage({
          recordingId,
          message: content,
          shareToken,
          history,
          signal: running.signal,
          callbacks: {
            onChunk: (chunk) =>
              patchAnswer((m) => ({ content: m.content + chunk, updatedAt: new Date() })),
            onCompleted: ({ messageId }) => {
              const id = messageId ?? answerId;
              patchAnswer(() => ({ id, isStreaming: false, updatedAt: new Date() }));
              answerId = id;
              saveWhenSettled.current = true;
              analytics.trackAskMurvel(ANALYTICS_EVENTS.ASK_MURVEL_STREAMING_COMPLETED, {
                session_id: "",
                recording_id: recordingId,
                context_scope: "recording",
                response_time_ms: Date.now() - startedAt,
              });
            },
            onError: ({ message }) => {
              const shown = message || UNFINISHED_REPLY;
              fail(shown);
              setError(shown);
            },
          },
        });
      } catch (caught) {
        if (isAbort(caught) || running.signal.aborted) {
          analytics.trackAskMurvel(ANALYTICS_EVENTS.ASK_MURVEL_STREAMING_CANCELLED, {
            session_id: "",
            recording_id: recordingId,
            context_scope: "recording",
            cancelled: true,
          });
        } else {
          console.error("Failed to stream recording chat message:", caught);
          // The answer never came: it is closed as failed, not left typing.
          fail(caught instanceof Error && caught.message ? caught.message : STREAM_FAILED);
          setError(STREAM_FAILED);
        }
      } finally {
        if (controller.current === running) {
          controller.current = null;
          setIsStreaming(false);
        }
      }
    },
    [inputValue, recordingId, shareToken],
  );

  const abortStreaming = useCallback(() => {
    controller.current?.abort();
    controller.current = null;
    setMessages((list) => list.filter((m) => !m.isStreaming));
    setIsStreaming(false);
  }, []);

  const retry = useCallback(() => {
    if (!recordingId) return;
    controller.current?.abort();
    controller.current = null;
    setIsStreaming(false);
    setError(null);
    setMessages(readChatHistory(key));
  }, [key, recordingId]);

  return {
    session: null,
    messages,
    isLoadingSession: false,
    isLoadingMessages: false,
    isStreaming,
    error,
    suggestions: chatSuggestions(messages),
    inputValue,
    setInputValue,
    sendMessage,
    abortStreaming,
    retry,
  };
}

export type SharedRecordingChatState = ReturnType<typeof useSharedRecordingChat>;
