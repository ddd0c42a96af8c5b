// The public pages of a shared recording, which anyone holding the link may open, and the
// chat about it that keeps its conversation in the viewer's browser.
export {
  SharedRecordingByCodePage,
  SharedRecordingByTokenPage,
} from "./components/SharedRecordingPages";
export { useSharedRecordingChat } from "./hooks/useSharedRecordingChat";
export {
  streamSharedRecordingChatMessage,
  type RecordingChatCallbacks,
} from "./api/stream-shared-chat";
