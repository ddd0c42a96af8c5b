export {
  hasSummaryContent,
  hasTranscriptContent,
  tabContentState,
  type TabContentState,
} from "./lib/content-state";
export { ErrorState } from "./components/ErrorState";
export { LoadingState } from "./components/LoadingState";
