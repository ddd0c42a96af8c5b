export { ProcessingPlaceholder } from "./components/ProcessingPlaceholder";
export { EmptySummaryState } from "./components/EmptySummaryState";
export { RecordingPageSkeleton } from "./components/RecordingPageSkeleton";
export {
  SummaryVersionsDialog,
  type SummaryVersionsDialogProps,
} from "./components/SummaryVersionsDialog";
export { TranscribeDialog, type TranscribeDialogProps } from "./components/TranscribeDialog";
