export {
  hasSummaryContent,
  hasTranscriptContent,
  tabContentState,
  type TabContentState,
} from "./lib/content-state";
