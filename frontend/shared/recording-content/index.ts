// What the recording page and the summary views agree on about a recording's content: whether
// a tab has something to show, the speaker aliases of its text, and the two state views.
export {
  hasSummaryContent,
  hasTranscriptContent,
  tabContentState,
  type TabContentState,
} from "./content-state";
export { ErrorState } from "./ErrorState";
export { LoadingState } from "./LoadingState";
export {
  buildSpeakerAliasList,
  findSpeakerAtOffset,
  getCaretTextContext,
  type SpeakerAlias,
  type SpeakerAliasSource,
} from "./speaker-aliases";
export { isInProgressStatus, isRecordingProcessing } from "./is-recording-processing";
export {
  normalizeTranscriptSegments,
  segmentText,
  type TranscriptLine,
} from "./transcript-segments";
