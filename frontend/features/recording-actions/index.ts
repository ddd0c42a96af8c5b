// What the user can do to recordings from the library and the recording page: the row menu,
// rename and delete, notes and audio exports, and the selection of several at once.
export {
  CalendarEventChooser,
  type CalendarEventChooserProps,
} from "./components/CalendarEventChooser";
export {
  LibraryRecordingActions,
  type LibraryRecordingActionsHandle,
  type LibraryRecordingActionsProps,
} from "./components/LibraryRecordingActions";
export { RenameRecordingDialog } from "./components/RenameRecordingDialog";
export { SelectionBar, type SelectionBarProps } from "./components/SelectionBar";
export { useDeleteRecording } from "./hooks/useDeleteRecording";
export { useRecordingExports } from "./hooks/useRecordingExports";
export { useRenameRecording } from "./hooks/useRenameRecording";
export {
  useSelectionMode,
  type SelectionIntent,
  type SelectionMode,
} from "./hooks/useSelectionMode";
export { clampMenuPosition, isHighlightsRecording, type Point } from "./lib/menu-position";
export {
  RecordingPageActions,
  type RecordingPageActionsProps,
} from "./components/RecordingPageActions";
