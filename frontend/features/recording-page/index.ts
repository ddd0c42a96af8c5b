export {
  hasSummaryContent,
  hasTranscriptContent,
  tabContentState,
  type TabContentState,
} from "./lib/content-state";
export { ErrorState } from "./components/ErrorState";
export { LoadingState } from "./components/LoadingState";
export {
  buildSpeakerAliasList,
  type SpeakerAlias,
  type SpeakerAliasSource,
} from "./lib/speaker-aliases";
