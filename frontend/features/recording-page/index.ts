// The recording page and what the rest of the app takes from it: the detail of one recording,
// whether the server is still at work on it, and the content tests of its tabs.
export {
  buildSpeakerAliasList,
  ErrorState,
  hasSummaryContent,
  hasTranscriptContent,
  isRecordingProcessing,
  LoadingState,
  tabContentState,
  type SpeakerAlias,
  type SpeakerAliasSource,
  type TabContentState,
} from "../../shared/recording-content";
export { recordingDetailQueryKeys } from "../../shared/query/query-keys";
export { useAppConfig, useCustomTemplates, useUserSettings } from "../../shared/user-settings";
export { useRecordingDetail } from "./hooks/useRecordingDetail";
export type { OrgContext, RecordingDetailError } from "./api/get-recording-detail";
export { RecordingDetailPage } from "./components/RecordingDetailPage";
export { TranscriptView, type TranscriptViewProps } from "./components/transcript/TranscriptView";
export { buildSpeakerDisplayMap } from "../speakers";
