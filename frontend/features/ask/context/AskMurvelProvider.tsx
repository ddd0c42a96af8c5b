import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { ANALYTICS_EVENTS, analytics } from "../../../shared/analytics";
import { toastError } from "../../../shared/lib/toasts";
import * as cache from "../api/ask-cache";
import {
  ASK_SESSIONS_PAGE_SIZE,
  deleteAskSession,
  fetchAskMessages,
  fetchAskSessions,
  renameAskSession,
  submitAskMessageFeedback,
} from "../api/ask-sessions";
import { streamAskMessage } from "../api/stream-ask";
import { TEMPORARY_SESSION_PREFIX } from "../api/stream-ask-message";
import { dateFiltersFor } from "../lib/date-filters";
import { NEW_CHAT_TITLE } from "../lib/normalize";
import { sortSessionsNewestFirst } from "../lib/session-order";
import { mergeInvocation } from "../lib/tool-results";
import { withRetry } from "../lib/with-retry";
import {
  TOKEN_LIMIT_EXCEEDED,
  type AskDateFilter,
  type AskFeedback,
  type AskMessage,
  type AskSession,
  type AskSessionPage,
  type AskStreamError,
} from "../types";
import { AskMurvelContext, type AskMurvelContextValue } from "./ask-murvel-context";

export const ASK_SUGGESTIONS = [
  "Summarize key decisions from recent meetings",
  "List action items assigned to me",
  "What were the main topics discussed this week?",
];
const STREAM_FAILED = "Something went wrong while talking to Murvel";
const isTemporary = (id: string | null) => id?.startsWith(TEMPORARY_SESSION_PREFIX) === true;
const isAbort = (error: unknown) => error instanceof Error && error.name === "AbortError";
const preview = (text: string) => text.slice(0, 200);

export interface AskMurvelProviderProps {
  children: ReactNode;
  /** Sends the Ask analytics events; the app's analytics by default. */
  track?: (event: string, properties: Record<string, unknown>) => void;
}

/** The whole state of the global Ask chat, alive for the signed-in session. */
export function AskMurvelProvider({ children, track: trackEvent }: AskMurvelProviderProps) {
  const track = useCallback(
    (event: string, properties: Record<string, unknown>) =>
      trackEvent
        ? trackEvent(event, properties)
        : analytics.trackAskMurvel(event, properties as never),
    [trackEvent],
  );

  const [sessions, setSessionsState] = useState<AskSession[]>([]);
  const [sessionsLoading, setSessionsLoading] = useState(false);
  const [sessionsError, setSessionsError] = useState<string | null>(null);
  const [creatingSession] = useState(false);
  const [deletingSessionId, setDeletingSessionId] = useState<string | null>(null);
  const [sessionsHasMore, setSessionsHasMore] = useState(false);
  const [loadingMoreSessions, setLoadingMoreSessions] = useState(false);
  const [activeSessionId, setActiveState] = useState<string | null>(null);
  const [messages, setMessages] = useState<AskMessage[]>([]);
  const [messagesLoading, setMessagesLoading] = useState(false);
  const [messagesError, setMessagesError] = useState<string | null>(null);
  const [isStreaming, setIsStreaming] = useState(false);
  const [chatError, setChatError] = useState<string | null>(null);
  const [tokenLimitError, setTokenLimitError] = useState<AskStreamError | null>(null);
  const [inputValue, setInputValue] = useState("");
  const [dateFilter, setDateFilterState] = useState<AskDateFilter>("all_time");

  // Working references: read inside callbacks, never captured values.
  const sessionsRef = useRef<AskSession[]>([]);
  const activeRef = useRef<string | null>(null);
  const namedRef = useRef<string | null>(null);
  const linkedRef = useRef(new Set<string>());
  const controllerRef = useRef<AbortController | null>(null);
  const streamingAnswerRef = useRef<string | null>(null);
  const streamingChatRef = useRef<string | null>(null);
  const receivedRef = useRef("");
  const loadedOnceRef = useRef(false);
  const loadingRef = useRef(false);
  const loadingMoreRef = useRef(false);
  const deletingRef = useRef(false);
  const nextOffsetRef = useRef(0);
  const hasMoreRef = useRef(false);
  const streamingRef = useRef(false);
  const uncachedMessagesRef = useRef<{ id: string; messages: AskMessage[] } | null>(null);

  const setSessions = useCallback((next: AskSession[]) => {
    sessionsRef.current = next;
    setSessionsState(next);
  }, []);
  const setActive = useCallback((id: string | null) => {
    activeRef.current = id;
    setActiveState(id);
  }, []);
  const editSessions = useCallback(
    (edit: (list: AskSession[]) => AskSession[]) => setSessions(edit(sessionsRef.current)),
    [setSessions],
  );
  const editAnswer = useCallback((edit: (message: AskMessage) => AskMessage) => {
    const id = streamingAnswerRef.current;
    if (!id) return;
    setMessages((list) => list.map((message) => (message.id === id ? edit(message) : message)));
  }, []);
  const cacheQuietly = useCallback((work: Promise<unknown>, what: string) => {
    work.catch((error: unknown) => console.warn(`[AskMurvel] ${what}: cache write failed`, error));
  }, []);

  // The open chat survives a list that does not name it when a person or the route chose it,
  // or when it exists only here so far; its row stays with it.
  const keptActive = useCallback((): string | null => {
    const active = activeRef.current;
    if (!active) return null;
    return active === namedRef.current || isTemporary(active) || linkedRef.current.has(active)
      ? active
      : null;
  }, []);
  const showList = useCallback(
    (list: AskSession[]) => {
      const active = activeRef.current;
      if (active && !list.some((session) => session.id === active)) {
        const kept = keptActive();
        const row = sessionsRef.current.find((session) => session.id === kept);
        if (!kept) setActive(null);
        setSessions(row ? [row, ...list] : list);
        return;
      }
      setSessions(list);
    },
    [keptActive, setActive, setSessions],
  );
  const setPaging = useCallback((page: AskSessionPage) => {
    hasMoreRef.current = page.pagination.hasMore;
    nextOffsetRef.current = page.pagination.nextOffset;
    setSessionsHasMore(page.pagination.hasMore);
  }, []);
  // Writes the first page as the cached list and shows what the cache then holds.
  const showFirstPage = useCallback(
    async (page: AskSessionPage) => {
      let shown = page.sessions;
      try {
        const kept = keptActive();
        await cache.replaceCachedAskSessions(page.sessions, kept ? [kept] : []);
        const uncached = uncachedMessagesRef.current;
        const row = page.sessions.find((session) => session.id === uncached?.id);
        if (uncached && row) {
          uncachedMessagesRef.current = null;
          await cache.replaceCachedAskMessages(uncached.id, uncached.messages, row);
        }
        const cached = await cache.loadCachedAskSessions();
        if (cached.length > 0) shown = cached;
      } catch (error) {
        console.warn("[AskMurvel] loadSessions: local cache unavailable", error);
      }
      showList(shown);
      setPaging(page);
    },
    [keptActive, setPaging, showList],
  );

  const loadSessions = useCallback(async () => {
    loadingRef.current = true;
    setSessionsLoading(true);
    setSessionsError(null);
    try {
      try {
        const cached = await cache.loadCachedAskSessions();
        if (cached.length > 0) showList(cached);
      } catch (error) {
        console.warn("[AskMurvel] loadSessions: failed to load from local cache", error);
      }
      try {
        const page = await withRetry(() =>
          fetchAskSessions({ limit: ASK_SESSIONS_PAGE_SIZE, offset: 0 }),
        );
        await showFirstPage(page);
      } catch (error) {
        console.error("[AskMurvel] loadSessions: failed to load from backend", error);
        setSessionsError("Unable to load conversations. Tap to retry.");
        toastError("Unable to load conversations");
      }
    } finally {
      loadingRef.current = false;
      setSessionsLoading(false);
    }
  }, [showFirstPage, showList]);

  const initializeIfNeeded = useCallback(() => {
    if (loadedOnceRef.current) return;
    loadedOnceRef.current = true;
    void loadSessions();
  }, [loadSessions]);

  const retryLoadSessions = useCallback(async () => {
    if (loadingRef.current) return;
    await loadSessions();
  }, [loadSessions]);

  const refreshSessions = useCallback(async () => {
    if (!loadedOnceRef.current || loadingRef.current) return;
    try {
      await showFirstPage(await fetchAskSessions({ limit: ASK_SESSIONS_PAGE_SIZE, offset: 0 }));
    } catch (error) {
      console.warn("[AskMurvel] refreshSessions: background sync failed", error);
    }
  }, [showFirstPage]);

  const loadMoreSessions = useCallback(async () => {
    if (loadingMoreRef.current || !hasMoreRef.current) return;
    loadingMoreRef.current = true;
    setLoadingMoreSessions(true);
    try {
      const page = await withRetry(() =>
        fetchAskSessions({ limit: ASK_SESSIONS_PAGE_SIZE, offset: nextOffsetRef.current }),
      );
      let shown: AskSession[] | null = null;
      try {
        await cache.saveCachedAskSessions(page.sessions);
        const cached = await cache.loadCachedAskSessions();
        if (cached.length > 0) shown = cached;
      } catch (error) {
        console.warn("[AskMurvel] loadMoreSessions: local cache unavailable", error);
      }
      if (shown) showList(shown);
      else {
        const known = new Set(sessionsRef.current.map((session) => session.id));
        setSessions([...sessionsRef.current, ...page.sessions.filter((s) => !known.has(s.id))]);
      }
      setPaging(page);
    } catch (error) {
      console.error("Failed to load more Ask Murvel sessions", error);
      toastError("Unable to load more conversations");
    } finally {
      loadingMoreRef.current = false;
      setLoadingMoreSessions(false);
    }
  }, [setPaging, setSessions, showList]);

  // Ends the running answer where it stands: its text stays, it stops streaming, and an
  // answer that had received nothing is removed.
  const abortStreaming = useCallback(() => {
    const answerId = streamingAnswerRef.current;
    controllerRef.current?.abort();
    controllerRef.current = null;
    streamingAnswerRef.current = null;
    streamingChatRef.current = null;
    receivedRef.current = "";
    streamingRef.current = false;
    setIsStreaming(false);
    if (answerId) {
      setMessages((list) =>
        list.flatMap((message) => {
          if (message.id !== answerId) return [message];
          return message.content === "" ? [] : [{ ...message, isStreaming: false }];
        }),
      );
    }
  }, []);

  // Opening a chat: its cached messages at once, then the server's.
  const openGeneration = useRef(0);
  useEffect(() => {
    const generation = ++openGeneration.current;
    if (activeSessionId === null) {
      // Closing the chat empties the screen with it; the loads below are what the effect syncs.
      // eslint-disable-next-line react-hooks/set-state-in-effect
      setMessages([]);
      setMessagesLoading(false);
      setMessagesError(null);
      return;
    }
    if (streamingRef.current && streamingChatRef.current !== activeSessionId) abortStreaming();
    setMessagesError(null);
    setChatError(null);
    setTokenLimitError(null);
    if (isTemporary(activeSessionId) || linkedRef.current.has(activeSessionId)) {
      setMessagesLoading(false);
      return;
    }
    const id = activeSessionId;
    const current = () => generation === openGeneration.current;
    setMessages([]);
    setMessagesLoading(true);
    let serverDone = false;
    void cache
      .loadCachedAskMessages(id)
      .then((cached) => {
        if (!current() || serverDone || cached.length === 0) return;
        setMessages(cached);
        setMessagesLoading(false);
      })
      .catch((error: unknown) =>
        console.warn("[AskMurvel] loadMessagesForSession: failed to load from local cache", error),
      );
    void (async () => {
      try {
        const fetched = await withRetry(() => fetchAskMessages(id, 200));
        let shown = fetched;
        try {
          const row = sessionsRef.current.find((session) => session.id === id);
          if (!row) {
            // The chat's row is not cached yet: the list load writes both once it has it.
            uncachedMessagesRef.current = { id, messages: fetched };
          } else {
            await cache.replaceCachedAskMessages(id, fetched, row);
            const cached = await cache.loadCachedAskMessages(id);
            if (cached.length > 0) shown = cached;
          }
        } catch (error) {
          console.warn("[AskMurvel] loadMessagesForSession: local cache unavailable", error);
        }
        if (!current()) return;
        serverDone = true;
        setMessages(shown);
      } catch (error) {
        if (!current()) return;
        console.error("[AskMurvel] loadMessagesForSession: failed to load from backend", error);
        setMessagesError("Unable to load chat history.");
        toastError("Unable to load chat history");
      } finally {
        if (current()) setMessagesLoading(false);
      }
    })();
  }, [activeSessionId, abortStreaming]);

  const setActiveSessionId = useCallback(
    (id: string | null) => {
      namedRef.current = id;
      setActive(id);
    },
    [setActive],
  );

  const setDateFilter = useCallback(
    (filter: AskDateFilter) => {
      setDateFilterState((previous) => {
        if (previous !== filter)
          track(ANALYTICS_EVENTS.ASK_MURVEL_DATE_FILTER_CHANGED, { from: previous, to: filter });
        return filter;
      });
    },
    [track],
  );

  const handleStartNewSession = useCallback(async () => {
    abortStreaming();
    setChatError(null);
    setTokenLimitError(null);
    setMessagesError(null);
    setMessagesLoading(false);
    setInputValue("");
    setMessages([]);
    namedRef.current = null;
    setActive(null);
  }, [abortStreaming, setActive]);

  const handleSendMessage = useCallback(
    async (text?: string) => {
      if (streamingRef.current) return;
      const question = (text ?? inputValue).trim();
      if (!question) return;
      const startedAt = Date.now();
      const nowIso = new Date(startedAt).toISOString();
      let chatId = activeRef.current;
      if (!chatId) {
        chatId = `${TEMPORARY_SESSION_PREFIX}${startedAt}`;
        const temporary: AskSession = {
          id: chatId,
          title: NEW_CHAT_TITLE,
          createdAt: nowIso,
          updatedAt: nowIso,
          lastMessageAt: nowIso,
          lastMessagePreview: null,
          lastMessageRole: null,
        };
        setSessions([temporary, ...sessionsRef.current]);
        setActive(chatId);
      }
      setInputValue("");
      setChatError(null);
      setTokenLimitError(null);
      abortStreaming();

      const existing = sessionsRef.current.find((session) => session.id === chatId);
      if (existing) {
        const updated: AskSession = {
          ...existing,
          updatedAt: nowIso,
          lastMessageAt: nowIso,
          lastMessagePreview: preview(question),
          lastMessageRole: "user",
        };
        setSessions([updated, ...sessionsRef.current.filter((s) => s.id !== chatId)]);
        cacheQuietly(cache.saveCachedAskSession(updated), "send");
      }
      const answerId = `assistant-${startedAt}`;
      setMessages((list) => [
        ...list,
        {
          id: `user-${startedAt}`,
          sessionId: chatId,
          role: "user",
          content: question,
          createdAt: nowIso,
        },
        {
          id: answerId,
          sessionId: chatId,
          role: "assistant",
          content: "",
          createdAt: nowIso,
          isStreaming: true,
        },
      ]);
      streamingAnswerRef.current = answerId;
      streamingChatRef.current = chatId;
      receivedRef.current = "";
      streamingRef.current = true;
      setIsStreaming(true);
      track(ANALYTICS_EVENTS.ASK_MURVEL_MESSAGE_SENT, {
        session_id: chatId,
        message_length: question.length,
        is_streaming: true,
        date_filter: dateFilter,
      });

      const controller = new AbortController();
      controllerRef.current = controller;
      let citedRecordings = 0;
      const mine = () => controllerRef.current === controller;
      try {
        await streamAskMessage({
          message: question,
          sessionId: chatId,
          filters: dateFiltersFor(dateFilter),
          signal: controller.signal,
          callbacks: {
            onChunk: (chunk) => {
              receivedRef.current += chunk;
              editAnswer((m) => ({ ...m, content: m.content + chunk }));
            },
            onSources: ({ sources, sourceTags, sourceSpeakers }) => {
              citedRecordings = sources?.length ?? 0;
              editAnswer((m) => ({
                ...m,
                ...(sources ? { sourceRecordings: sources } : {}),
                ...(sourceTags ? { sourceTags } : {}),
                ...(sourceSpeakers ? { sourceSpeakers } : {}),
              }));
            },
            onToolStarted: (invocation) =>
              editAnswer((m) => ({
                ...m,
                toolResults: mergeInvocation(m.toolResults, invocation),
              })),
            onToolFinished: (invocation) =>
              editAnswer((m) => ({
                ...m,
                toolResults: mergeInvocation(m.toolResults, invocation),
              })),
            onSessionLinked: (serverId) => {
              const temporaryId = activeRef.current;
              if (!isTemporary(temporaryId) || temporaryId === serverId) return;
              linkedRef.current.delete(temporaryId!);
              linkedRef.current.add(serverId);
              if (namedRef.current === temporaryId) namedRef.current = serverId;
              streamingChatRef.current = serverId;
              editSessions((list) =>
                list.map((s) => (s.id === temporaryId ? { ...s, id: serverId } : s)),
              );
              setMessages((list) =>
                list.map((m) => (m.sessionId === temporaryId ? { ...m, sessionId: serverId } : m)),
              );
              setActive(serverId);
              const row = sessionsRef.current.find((s) => s.id === serverId);
              if (row) cacheQuietly(cache.saveCachedAskSession(row), "link");
            },
            onTitleGenerated: (id, title) => {
              editSessions((list) => list.map((s) => (s.id === id ? { ...s, title } : s)));
              const row = sessionsRef.current.find((s) => s.id === id);
              if (row) cacheQuietly(cache.saveCachedAskSession(row), "title");
            },
            onCompleted: ({ messageId }) => {
              editAnswer((m) => ({
                ...m,
                ...(messageId ? { id: messageId } : {}),
                isStreaming: false,
              }));
              streamingChatRef.current = null;
              const active = activeRef.current;
              if (active) {
                linkedRef.current.delete(active);
                const doneIso = new Date().toISOString();
                editSessions((list) =>
                  list.map((s) =>
                    s.id === active
                      ? {
                          ...s,
                          updatedAt: doneIso,
                          lastMessageAt: doneIso,
                          lastMessagePreview: preview(receivedRef.current.trim()),
                          lastMessageRole: "assistant",
                        }
                      : s,
                  ),
                );
                const row = sessionsRef.current.find((s) => s.id === active);
                if (row) cacheQuietly(cache.saveCachedAskSession(row), "complete");
              }
              track(ANALYTICS_EVENTS.ASK_MURVEL_STREAMING_COMPLETED, {
                session_id: active ?? chatId,
                source_count: citedRecordings,
                transcript_search_used: citedRecordings > 0,
                context_scope: "global",
                response_time_ms: Date.now() - startedAt,
              });
            },
            onError: (error) => {
              const message = error.message || "Failed to finish this reply.";
              editAnswer((m) => ({ ...m, error: message, isStreaming: false }));
              streamingChatRef.current = null;
              if ("code" in error && error.code === TOKEN_LIMIT_EXCEEDED) setTokenLimitError(error);
              else setChatError(message);
            },
          },
        });
      } catch (error) {
        if (isAbort(error) || controller.signal.aborted) {
          track(ANALYTICS_EVENTS.ASK_MURVEL_STREAMING_CANCELLED, {
            session_id: chatId,
            cancelled: true,
          });
        } else {
          console.error("Failed to stream Ask Murvel message", error);
          // An answer that failed before any event would otherwise wait forever.
          if (mine())
            editAnswer((m) =>
              m.error ? m : { ...m, error: `${STREAM_FAILED}.`, isStreaming: false },
            );
          setChatError(`${STREAM_FAILED}.`);
          toastError(STREAM_FAILED);
          track(ANALYTICS_EVENTS.ASK_MURVEL_ERROR, {
            session_id: chatId,
            error_message: STREAM_FAILED,
          });
        }
      } finally {
        if (mine()) {
          editAnswer((m) => (m.isStreaming ? { ...m, isStreaming: false } : m));
          controllerRef.current = null;
          streamingAnswerRef.current = null;
          streamingChatRef.current = null;
          streamingRef.current = false;
          setIsStreaming(false);
        }
      }
    },
    [
      abortStreaming,
      cacheQuietly,
      dateFilter,
      editAnswer,
      editSessions,
      inputValue,
      setActive,
      setSessions,
      track,
    ],
  );

  const handleRenameSession = useCallback(
    async (id: string, title: string): Promise<boolean> => {
      const next = title.trim();
      if (!next) {
        toastError("Chat name cannot be empty.");
        return false;
      }
      if (isTemporary(id)) {
        toastError("Send a message before renaming this chat.");
        return false;
      }
      const before = sessionsRef.current.find((s) => s.id === id);
      if (!before) return false;
      if (before.title === next) return true;
      const retitle = (value: string) => {
        editSessions((list) => list.map((s) => (s.id === id ? { ...s, title: value } : s)));
        const row = sessionsRef.current.find((s) => s.id === id);
        if (row) cacheQuietly(cache.saveCachedAskSession(row), "rename");
      };
      retitle(next);
      try {
        await withRetry(() => renameAskSession(id, next));
        return true;
      } catch (error) {
        console.error("Failed to rename Ask Murvel session", error);
        retitle(before.title);
        toastError("Unable to rename this conversation");
        return false;
      }
    },
    [cacheQuietly, editSessions],
  );

  const handleDeleteSession = useCallback(
    async (id: string) => {
      if (deletingRef.current) return;
      deletingRef.current = true;
      abortStreaming();
      setDeletingSessionId(id);
      setChatError(null);
      setTokenLimitError(null);
      const listBefore = sessionsRef.current;
      const activeBefore = activeRef.current;
      const remaining = listBefore.filter((s) => s.id !== id);
      setSessions(remaining);
      if (activeBefore === id) {
        const latest = [...remaining].sort((a, b) =>
          (b.updatedAt || b.createdAt).localeCompare(a.updatedAt || a.createdAt),
        )[0];
        setActive(latest?.id ?? null);
        if (!latest) setMessages([]);
      }
      try {
        await deleteAskSession(id);
        cacheQuietly(
          cache.deleteCachedAskSession(id).then(() => cache.deleteCachedAskMessages(id)),
          "delete",
        );
        track(ANALYTICS_EVENTS.ASK_MURVEL_SESSION_DELETED, { session_id: id });
        if (sessionsRef.current.length === 0) await handleStartNewSession();
      } catch (error) {
        console.error("Failed to delete Ask Murvel session", error);
        setSessions(listBefore);
        setActive(activeBefore);
        setChatError("Unable to delete this conversation.");
        toastError("Unable to delete this conversation");
      } finally {
        deletingRef.current = false;
        setDeletingSessionId(null);
      }
    },
    [abortStreaming, cacheQuietly, handleStartNewSession, setActive, setSessions, track],
  );

  const handleMessageFeedback = useCallback(async (id: string, value: AskFeedback) => {
    if (!id) return;
    let before: AskFeedback = null;
    setMessages((list) =>
      list.map((m) => {
        if (m.id !== id) return m;
        before = m.feedback ?? null;
        return { ...m, feedback: value };
      }),
    );
    try {
      await submitAskMessageFeedback({ messageId: id, feedbackType: value });
    } catch (error) {
      console.error("Failed to send Ask Murvel feedback", error);
      setMessages((list) => list.map((m) => (m.id === id ? { ...m, feedback: before } : m)));
      toastError("Unable to send feedback");
    }
  }, []);

  const resetAllState = useCallback(() => {
    abortStreaming();
    setSessions([]);
    setSessionsLoading(false);
    setSessionsError(null);
    setDeletingSessionId(null);
    setSessionsHasMore(false);
    setLoadingMoreSessions(false);
    namedRef.current = null;
    setActive(null);
    setMessages([]);
    setMessagesLoading(false);
    setMessagesError(null);
    setChatError(null);
    setTokenLimitError(null);
    setInputValue("");
    setDateFilterState("all_time");
    linkedRef.current.clear();
    loadedOnceRef.current = false;
    nextOffsetRef.current = 0;
    hasMoreRef.current = false;
    console.info("[AskMurvel] All state reset for logout");
  }, [abortStreaming, setActive, setSessions]);

  useEffect(() => {
    window.addEventListener("murvel-auth-logout", resetAllState);
    return () => window.removeEventListener("murvel-auth-logout", resetAllState);
  }, [resetAllState]);
  useEffect(() => () => controllerRef.current?.abort(), []);

  const sortedSessions = useMemo(() => sortSessionsNewestFirst(sessions), [sessions]);
  const value: AskMurvelContextValue = {
    sessions: sortedSessions,
    sessionsLoading,
    sessionsError,
    creatingSession,
    deletingSessionId,
    sessionsHasMore,
    loadingMoreSessions,
    activeSessionId,
    messages,
    messagesLoading,
    messagesError,
    isStreaming,
    chatError,
    tokenLimitError,
    inputValue,
    dateFilter,
    suggestions: ASK_SUGGESTIONS,
    suggestionsLoading: false,
    suggestionsError: null,
    initializeIfNeeded,
    retryLoadSessions,
    loadMoreSessions,
    refreshSessions,
    setActiveSessionId,
    setInputValue,
    setDateFilter,
    handleStartNewSession,
    handleSendMessage,
    abortStreaming,
    handleRenameSession,
    handleDeleteSession,
    handleMessageFeedback,
    resetAllState,
  };
  return <AskMurvelContext.Provider value={value}>{children}</AskMurvelContext.Provider>;
}
