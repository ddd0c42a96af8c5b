import { PanelRightClose, PanelRightOpen, Plus, Search, X } from "lucide-react";
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { useLocation, useNavigate } from "react-router";
import { writeText } from "@shell";
import { useWindowFocused } from "../../../shared/hooks/useWindowFocused";
import { openExternalUrl } from "../../../shared/lib/open-external-url";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import { trackAskMessageSignal } from "../api/ask-sessions";
import { useAskMurvelContext } from "../context/ask-murvel-context";
import { useToolDebugSwitch } from "../hooks/useToolDebugSwitch";
import { useWindowWidth } from "../hooks/useWindowWidth";
import { sourceCount, type AnswerSources } from "../lib/answer-sources";
import { isNarrow, layoutModeFor, sidePanelWidth } from "../lib/layout";
import { routeSessionId } from "../lib/ask-route";
import type { AskFeedback, AskMessage } from "../types";
import { AskSourcesPanel } from "./AskSourcesPanel";
import { ChatInput } from "./ChatInput";
import { ChatListSidebar } from "./ChatListSidebar";
import { AddAsMcpDialog, ConnectClaudeDialog, cursorInstallUrl } from "./ConnectorDialogs";
import { MessageList } from "./MessageList";
import { WelcomeState } from "./WelcomeState";

const COLLAPSED_KEY = "murvel-ask-murvel-sidebar-collapsed";
export const ASK_SIDEBAR_WIDTH_EVENT = "askMurvelSidebarWidth";
const isApple = () => /Mac|iPhone|iPad|iPod/.test(navigator.userAgent);

function readCollapsed(): boolean {
  try {
    return localStorage.getItem(COLLAPSED_KEY) === "true";
  } catch {
    return false;
  }
}

export interface AskMurvelTabProps {
  /** Opens the command palette on its chats list. */
  onOpenSearch?: () => void;
}

/** The global Ask screen: the conversation, the chat history and the answer's sources. */
export function AskMurvelTab({ onOpenSearch }: AskMurvelTabProps) {
  const ask = useAskMurvelContext();
  const navigate = useNavigate();
  const location = useLocation();
  const width = useWindowWidth();
  const mode = layoutModeFor(width);
  const narrow = isNarrow(width);
  const showToolDebug = useToolDebugSwitch();
  const focused = useWindowFocused();
  const [collapsed, setCollapsed] = useState(readCollapsed);
  const [listOpen, setListOpen] = useState(false);
  const [sources, setSources] = useState<AnswerSources | null>(null);
  const [claudeOpen, setClaudeOpen] = useState(false);
  const [mcpOpen, setMcpOpen] = useState(false);
  const { initializeIfNeeded, refreshSessions, setActiveSessionId, handleStartNewSession } = ask;

  useEffect(() => initializeIfNeeded(), [initializeIfNeeded]);

  // A refocus after the window lost the focus refreshes the list quietly.
  const wasFocused = useRef(focused);
  useEffect(() => {
    if (focused && !wasFocused.current) void refreshSessions();
    wasFocused.current = focused;
  }, [focused, refreshSessions]);

  useEffect(() => {
    const id = routeSessionId(location.pathname);
    if (id !== undefined) setActiveSessionId(id);
  }, [location.pathname, setActiveSessionId]);

  const dockedSources = mode === "docked" && sources !== null && sourceCount(sources) > 0;
  const panelWidth = sidePanelWidth({ dockedSourcesShown: dockedSources, collapsed, narrow });
  useEffect(() => {
    window.dispatchEvent(new CustomEvent(ASK_SIDEBAR_WIDTH_EVENT, { detail: 0 }));
    window.dispatchEvent(new CustomEvent(ASK_SIDEBAR_WIDTH_EVENT, { detail: panelWidth }));
  }, [panelWidth]);
  useEffect(
    () => () => void window.dispatchEvent(new CustomEvent(ASK_SIDEBAR_WIDTH_EVENT, { detail: 0 })),
    [],
  );

  const hasMessages = ask.messages.length > 0;
  const startNewChat = () => {
    void handleStartNewSession();
    setSources(null);
    void navigate("/app/ask");
  };
  const startNewChatRef = useRef(startNewChat);
  useLayoutEffect(() => {
    startNewChatRef.current = startNewChat;
  });
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (!(event.ctrlKey || event.metaKey) || !event.shiftKey || event.key.toLowerCase() !== "o")
        return;
      if (!hasMessages) return;
      event.preventDefault();
      startNewChatRef.current();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [hasMessages]);

  const openChat = (id: string) => {
    setListOpen(false);
    ask.setActiveSessionId(id);
    void navigate(`/app/ask/c/${encodeURIComponent(id)}`);
  };
  const toggleHistory = () => {
    if (narrow) {
      setListOpen(!listOpen);
      setSources(null);
      return;
    }
    const next = !collapsed;
    setCollapsed(next);
    try {
      localStorage.setItem(COLLAPSED_KEY, String(next));
    } catch {
      // A full or blocked storage only forgets the choice.
    }
  };

  const { handleMessageFeedback } = ask;
  const onCopyAssistant = useCallback(async (message: AskMessage) => {
    try {
      await writeText(message.content);
      toastSuccess("Copied to clipboard");
      if (message.id)
        void trackAskMessageSignal({ messageId: message.id, signal: "copy" }).catch(
          () => undefined,
        );
    } catch {
      toastError("Unable to copy message");
    }
  }, []);
  const onFeedback = useCallback(
    (message: AskMessage, value: AskFeedback) => {
      if (message.id) void handleMessageFeedback(message.id, value);
    },
    [handleMessageFeedback],
  );
  const onSourcesToggle = (next: AnswerSources) =>
    setSources((open) => (open?.id === next.id ? null : next));
  const onProfileClick = useCallback(
    () => void navigate("/app/settings/summary?open=user-profile"),
    [navigate],
  );
  const onCopy = useCallback((m: AskMessage) => void onCopyAssistant(m), [onCopyAssistant]);

  const shortcutHint = isApple() ? "⇧⌘O" : "Ctrl+Shift+O";
  const newChatDisabled = ask.creatingSession || !hasMessages;
  const composer = (showFooter: boolean) => (
    <ChatInput
      value={ask.inputValue}
      onChange={ask.setInputValue}
      onSend={() => void ask.handleSendMessage()}
      onStop={ask.abortStreaming}
      isStreaming={ask.isStreaming}
      disabled={ask.tokenLimitError !== null}
      showFooter={showFooter}
    />
  );
  const showWelcome = ask.activeSessionId === null || (!hasMessages && !ask.messagesLoading);
  const sourcesPanel = sources && (
    <AskSourcesPanel
      sources={sources}
      onClose={() => setSources(null)}
      onOpenRecording={(id) => void navigate(`/app/recordings/${encodeURIComponent(id)}`)}
    />
  );

  return (
    <div
      className="relative flex h-full w-full overflow-hidden"
      data-testid="ask-murvel-tab"
      data-layout={mode}
    >
      <main className="flex min-w-0 flex-1 flex-col" style={{ marginRight: panelWidth }}>
        {ask.tokenLimitError && (
          <div
            role="alert"
            className="flex items-center justify-center gap-3 bg-amber-50 px-4 py-2 text-sm text-amber-900"
          >
            Conversation limit reached.
            <button
              type="button"
              onClick={startNewChat}
              className="rounded-full border border-amber-300 px-3 py-0.5"
            >
              New Chat
            </button>
          </div>
        )}
        {ask.messagesLoading && !hasMessages ? (
          <div className="flex flex-1 items-center justify-center" aria-label="Loading">
            <div className="h-6 w-6 animate-spin rounded-full border-2 border-neutral-300 border-t-neutral-700" />
          </div>
        ) : showWelcome ? (
          <div className="mx-auto flex w-full max-w-[640px] flex-1 flex-col items-center justify-center px-4">
            <WelcomeState />
            {composer(false)}
            <div className="mt-4 flex flex-wrap justify-center gap-2 text-sm">
              <button
                type="button"
                onClick={() => setClaudeOpen(true)}
                className="rounded-full border border-neutral-200 px-3 py-1"
              >
                Add to Claude
              </button>
              <button
                type="button"
                onClick={() => void openExternalUrl(cursorInstallUrl())}
                className="rounded-full border border-neutral-200 px-3 py-1"
              >
                Add to Cursor
              </button>
              <button
                type="button"
                onClick={() => setMcpOpen(true)}
                className="rounded-full border border-neutral-200 px-3 py-1"
              >
                Add as MCP
              </button>
            </div>
          </div>
        ) : (
          <div className="mx-auto flex min-h-0 w-full max-w-[720px] flex-1 flex-col px-4 pb-3">
            <div className="min-h-0 flex-1">
              <MessageList
                messages={ask.messages}
                showToolDebug={showToolDebug}
                onCopyAssistant={onCopy}
                onFeedback={onFeedback}
                onSourcesToggle={onSourcesToggle}
                onUserProfileUpdatedClick={onProfileClick}
              />
            </div>
            {composer(true)}
          </div>
        )}
      </main>

      <aside
        className="fixed top-0 right-0 flex h-full flex-col border-l border-neutral-200 bg-neutral-50 transition-[width] duration-200"
        style={{ width: panelWidth }}
        data-testid="ask-side-panel"
      >
        {dockedSources ? (
          sourcesPanel
        ) : (
          <div className="flex h-full flex-col gap-1 p-2">
            <button
              type="button"
              aria-label={collapsed ? "Expand chat history" : "Collapse chat history"}
              onClick={toggleHistory}
              className="self-start p-1"
            >
              {collapsed ? <PanelRightOpen size={16} /> : <PanelRightClose size={16} />}
            </button>
            {!collapsed && !narrow && (
              <button
                type="button"
                onClick={onOpenSearch}
                className="flex items-center gap-2 rounded-md px-2 py-1 text-sm hover:bg-neutral-100"
              >
                <Search size={14} /> Search chats
              </button>
            )}
            <button
              type="button"
              aria-label="New chat"
              disabled={newChatDisabled}
              onClick={startNewChat}
              className="flex items-center gap-2 rounded-md px-2 py-1 text-sm hover:bg-neutral-100 disabled:opacity-40"
            >
              <Plus size={14} />
              {!collapsed && !narrow && (
                <>
                  New chat <span className="ml-auto text-xs text-neutral-400">{shortcutHint}</span>
                </>
              )}
            </button>
            {!collapsed && !narrow && <ChatListSidebar onOpenChat={openChat} />}
          </div>
        )}
      </aside>

      {narrow && listOpen && (
        <div className="fixed inset-0 z-40">
          {/* The dimmed backdrop closes on a click; the list's own button is the keyboard's way. */}
          {/* eslint-disable-next-line jsx-a11y-x/click-events-have-key-events, jsx-a11y-x/no-static-element-interactions */}
          <div className="absolute inset-0 bg-black/30" onClick={() => setListOpen(false)} />
          <div className="absolute top-0 right-0 flex h-full w-[320px] max-w-[90vw] flex-col gap-1 bg-white p-2 shadow-xl">
            <div className="flex items-center justify-between px-2">
              <h2 className="font-medium">Chats</h2>
              <button type="button" aria-label="Close chat list" onClick={() => setListOpen(false)}>
                <X size={16} />
              </button>
            </div>
            <button
              type="button"
              onClick={() => {
                setListOpen(false);
                onOpenSearch?.();
              }}
              className="flex items-center gap-2 px-2 py-1 text-sm"
            >
              <Search size={14} /> Search chats
            </button>
            <button
              type="button"
              disabled={newChatDisabled}
              onClick={() => {
                setListOpen(false);
                startNewChat();
              }}
              className="flex items-center gap-2 px-2 py-1 text-sm disabled:opacity-40"
            >
              <Plus size={14} /> New chat
            </button>
            <ChatListSidebar onOpenChat={openChat} />
          </div>
        </div>
      )}

      {sources && !dockedSources && (
        <div
          className={`fixed top-0 right-0 z-30 h-full shadow-xl ${mode === "fullscreen" ? "w-full" : "w-[420px] max-w-[90vw]"}`}
          data-testid="ask-sources-overlay"
        >
          {sourcesPanel}
        </div>
      )}

      <ConnectClaudeDialog open={claudeOpen} onClose={() => setClaudeOpen(false)} />
      <AddAsMcpDialog
        open={mcpOpen}
        onClose={() => setMcpOpen(false)}
        onCreateApiKey={() => {
          setMcpOpen(false);
          void navigate("/app/settings/api-keys");
        }}
      />
    </div>
  );
}
