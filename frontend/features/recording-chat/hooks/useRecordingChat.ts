// One recording's conversation: loading it, asking, the answer as it streams, stopping.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { analytics, ANALYTICS_EVENTS } from "../../../shared/analytics";
import { chatBackendFor } from "../lib/chat-backends";
import { shownSuggestions } from "../lib/suggestions";
import type { RecordingChatMessage, RecordingChatSession } from "../types";

export const CHAT_START_FAILED = "Unable to start chat. Please try again.";
export const CHAT_STREAM_FAILED = "Something went wrong while talking to Murvel.";
export const REPLY_FAILED = "Failed to finish this reply.";
export const NO_RECORDING = "No recording selected.";

export interface UseRecordingChatArgs {
  recordingId: string | null | undefined;
  shareToken?: string | null;
  /** Loads nothing: a panel handed another holder's state uses this for its own. */
  skip?: boolean;
}

export interface RecordingChatState {
  session: RecordingChatSession | null;
  messages: RecordingChatMessage[];
  isLoadingSession: boolean;
  isLoadingMessages: boolean;
  isStreaming: boolean;
  error: string | null;
  suggestions: string[];
  inputValue: string;
  setInputValue: (value: string) => void;
  sendMessage: (text?: string) => Promise<void>;
  abortStreaming: () => void;
  retry: () => void;
}

const NO_MESSAGES: RecordingChatMessage[] = [];
const NO_SUGGESTIONS: string[] = [];

const isAbort = (error: unknown) => error instanceof Error && error.name === "AbortError";

export function useRecordingChat({
  recordingId,
  shareToken,
  skip = false,
}: UseRecordingChatArgs): RecordingChatState {
  const backend = useMemo(() => chatBackendFor(shareToken), [shareToken]);
  const [session, setSession] = useState<RecordingChatSession | null>(null);
  const [messages, setMessages] = useState<RecordingChatMessage[]>([]);
  const [isLoadingSession, setLoadingSession] = useState(false);
  const [isLoadingMessages, setLoadingMessages] = useState(false);
  const [isStreaming, setStreaming] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [serverSuggestions, setServerSuggestions] = useState<{ for: string; list: string[] }>({
    for: "",
    list: [],
  });
  const [inputValue, setInputValue] = useState("");

  const controller = useRef<AbortController | null>(null);
  // Each opening counts; an answer from an earlier one is dropped.
  const opening = useRef(0);
  const opened = useRef<string | null>(null);
  const latest = useRef({ messages, session, isStreaming });
  useLayoutEffect(() => {
    latest.current = { messages, session, isStreaming };
  });

  const abort = () => {
    controller.current?.abort();
    controller.current = null;
  };

  const load = useCallback(
    async (id: string) => {
      const ticket = ++opening.current;
      const current = () => ticket === opening.current;
      setError(null);
      setMessages([]);
      setSession(null);
      setLoadingSession(true);
      setLoadingMessages(true);
      try {
        const loaded = await backend.load(id, (found) => {
          if (!current()) return;
          setSession(found);
          setLoadingSession(false);
        });
        if (current()) setMessages(loaded);
      } catch {
        if (current()) setError(CHAT_START_FAILED);
      } finally {
        if (current()) {
          setLoadingSession(false);
          setLoadingMessages(false);
        }
      }
    },
    [backend],
  );

  useEffect(() => {
    if (skip) return;
    if (!recordingId) {
      // Nothing is shown without a recording (see `open` below); a later one loads afresh.
      abort();
      opening.current += 1;
      opened.current = null;
      return;
    }
    if (opened.current === recordingId) return;
    opened.current = recordingId;
    abort();
    setStreaming(false);
    void load(recordingId);
  }, [recordingId, skip, load]);

  useEffect(() => {
    if (skip || !recordingId || !backend.serverSuggestions) return;
    let live = true;
    backend.suggestions(recordingId).then(
      (found) => live && setServerSuggestions({ for: recordingId, list: found }),
      (failure: unknown) => {
        console.error("Failed to load recording chat suggestions:", failure);
      },
    );
    return () => {
      live = false;
    };
  }, [recordingId, skip, backend]);

  useEffect(() => () => abort(), []);

  const sendMessage = useCallback(
    async (text?: string) => {
      if (!recordingId) {
        setError(NO_RECORDING);
        return;
      }
      if (latest.current.isStreaming) return;
      const content = (text ?? inputValue).trim();
      if (!content) return;
      setInputValue("");
      setError(null);
      abort();
      const { session: known, messages: history } = latest.current;
      const sessionId = known?.id ?? "";
      const context = {
        session_id: sessionId,
        recording_id: recordingId,
        context_scope: "recording",
      };
      analytics.trackAskMurvel(ANALYTICS_EVENTS.ASK_MURVEL_MESSAGE_SENT, {
        ...context,
        message_length: content.length,
        is_streaming: true,
      });
      const startedAt = Date.now();
      const now = new Date(startedAt);
      const answerId = `assistant-${startedAt}`;
      const question: RecordingChatMessage = {
        id: `user-${startedAt}`,
        sessionId,
        role: "user",
        content,
        createdAt: now,
        updatedAt: now,
      };
      const answer: RecordingChatMessage = {
        id: answerId,
        sessionId,
        role: "assistant",
        content: "",
        createdAt: now,
        updatedAt: now,
        isStreaming: true,
      };
      const withQuestion = [...history, question, answer];
      setMessages(withQuestion);
      setStreaming(true);
      latest.current.isStreaming = true;
      const own = new AbortController();
      controller.current = own;

      let answerKey = answerId;
      const updateAnswer = (change: (m: RecordingChatMessage) => RecordingChatMessage) => {
        // The key as of this call: the updater may run after the server's id replaced it.
        const key = answerKey;
        setMessages((list) => list.map((m) => (m.id === key ? change(m) : m)));
      };
      const failAnswer = (reason: string) => {
        updateAnswer((m) => (m.isStreaming ? { ...m, error: reason, isStreaming: false } : m));
      };
      let completed = false;
      const trackCancelled = () =>
        analytics.trackAskMurvel(ANALYTICS_EVENTS.ASK_MURVEL_STREAMING_CANCELLED, {
          ...context,
          cancelled: true,
        });
      try {
        await backend.ask({
          recordingId,
          message: content,
          session: known,
          history: history.filter((m) => !m.isStreaming && m.content !== ""),
          signal: own.signal,
          callbacks: {
            onChunk: (chunk) =>
              updateAnswer((m) => ({ ...m, content: m.content + chunk, updatedAt: new Date() })),
            onCompleted: ({ messageId }) => {
              const serverId = messageId ?? null;
              updateAnswer((m) => ({
                ...m,
                ...(serverId ? { id: serverId } : {}),
                isStreaming: false,
              }));
              if (serverId) answerKey = serverId;
              if (!completed) {
                completed = true;
                analytics.trackAskMurvel(ANALYTICS_EVENTS.ASK_MURVEL_STREAMING_COMPLETED, {
                  ...context,
                  response_time_ms: Date.now() - startedAt,
                });
              }
              setMessages((list) => {
                backend.keep(
                  recordingId,
                  list.filter((m) => !m.isStreaming),
                );
                return list;
              });
            },
            onError: ({ message }) => {
              const reason = message || REPLY_FAILED;
              failAnswer(reason);
              setError(reason);
            },
          },
        });
        // A stop while the body was read ends the stream quietly.
        if (own.signal.aborted && !completed) trackCancelled();
      } catch (failure) {
        if (own.signal.aborted || isAbort(failure)) {
          trackCancelled();
        } else {
          console.error("Failed to stream recording chat message:", failure);
          // An answer whose request never got a stream would otherwise wait forever.
          failAnswer(failure instanceof Error && failure.message ? failure.message : REPLY_FAILED);
          setError(CHAT_STREAM_FAILED);
        }
      } finally {
        if (controller.current === own) {
          controller.current = null;
          setStreaming(false);
          latest.current.isStreaming = false;
        }
      }
    },
    [backend, inputValue, recordingId],
  );

  const abortStreaming = useCallback(() => {
    const running = controller.current;
    abort();
    if (running) {
      // The stopped answer keeps what arrived; it is no longer waiting for more.
      setMessages((list) => list.map((m) => (m.isStreaming ? { ...m, isStreaming: false } : m)));
    }
    setStreaming(false);
    latest.current.isStreaming = false;
  }, []);

  const retry = useCallback(() => {
    if (!recordingId) return;
    setError(null);
    abort();
    setStreaming(false);
    void load(recordingId);
  }, [recordingId, load]);

  // Without a recording (or skipped) the hook shows nothing, whatever an earlier one left.
  const open = Boolean(recordingId) && !skip;
  const shownMessages = open ? messages : NO_MESSAGES;
  const fromServer =
    open && serverSuggestions.for === recordingId ? serverSuggestions.list : NO_SUGGESTIONS;
  const suggestions = useMemo(
    () => shownSuggestions(shownMessages, fromServer),
    [shownMessages, fromServer],
  );

  return {
    session: open ? session : null,
    messages: shownMessages,
    isLoadingSession: open && isLoadingSession,
    isLoadingMessages: open && isLoadingMessages,
    isStreaming: open && isStreaming,
    error,
    suggestions,
    inputValue,
    setInputValue,
    sendMessage,
    abortStreaming,
    retry,
  };
}
