// The chat about one recording: its conversation state (kept by the server, or for a shared
// link by the viewer's browser), the panel that shows it, and the summary rewrites sent from it.
export {
  RecordingAskMurvelTab,
  type RecordingAskMurvelTabProps,
} from "./components/RecordingAskMurvelTab";
export {
  useRecordingChat,
  type RecordingChatState,
  type UseRecordingChatArgs,
} from "./hooks/useRecordingChat";
export { SUMMARY_REWRITE_PRESETS, type SummaryRewritePreset } from "./lib/summary-rewrite";
export type { RewriteEndReason, SummaryRewriteHandlers } from "./hooks/useSummaryRewrite";
export { RECORDING_CHAT_SUGGESTIONS } from "./lib/suggestions";
export { chatBackendFor, type ChatAsk, type RecordingChatBackend } from "./lib/chat-backends";
export { chatHistoryKey, clearChatHistoriesOf, writeChatHistory } from "./lib/chat-history";
export type {
  RecordingChatMessage,
  RecordingChatSession,
  RecordingChatStreamCallbacks,
} from "./types";
