// The recordings library's data and labels: the personal and organisation lists with their
// local cache, search, labels and calendar events.
// The summary's waiting view moved to summaries; kept here for the pages that import it from the library.
export { ProcessingPlaceholder } from "../summaries";
export { LabelPicker, type LabelPickerProps } from "./components/LabelPicker";
export { TagChip } from "./components/TagChip";
export { TagChips, type TagChipsProps } from "./components/TagChips";
export {
  fetchOrgRecordingsPage,
  fetchRecordingsPage,
  RECORDINGS_PAGE_SIZE,
} from "./api/fetch-recordings-page";
export { fetchCalendarEventsByRange, type CalendarRange } from "./api/calendar-events";
export { recordingAddress, type OrgOptions } from "./api/recording-address";
export { searchRecordings } from "./api/search-recordings";
export {
  addTagsToRecording,
  addTagToRecording,
  createTag,
  deleteTag,
  fetchTags,
  removeTagFromRecording,
  renameTag,
  updateTag,
} from "./api/tags";
export { useCalendarEventLink } from "./hooks/useCalendarEventLink";
export { useOrgRecordingsQuery } from "./hooks/useOrgRecordingsQuery";
export { useRecordingSearch, type RecordingSearchState } from "./hooks/useRecordingSearch";
export { useRecordingsQuery, type RecordingsListState } from "./hooks/useRecordingsQuery";
export { filterRecordingsLocally } from "./lib/filter-recordings-locally";
export { newestFirst, recordingTime } from "./lib/recording-date";
export {
  toCalendarEvent,
  type CalendarClassification,
  type CalendarEventRecording,
} from "./lib/to-calendar-event";
export { EmptySummaryState } from "./components/EmptySummaryState";
export { RecordingPageSkeleton } from "./components/RecordingPageSkeleton";
export {
  SummaryVersionsDialog,
  type SummaryVersionsDialogProps,
} from "./components/SummaryVersionsDialog";
export { TranscribeDialog, type TranscribeDialogProps } from "./components/TranscribeDialog";
export { FilterCalendar } from "./components/filters/FilterCalendar";
export { FilterChips, type FilterChipsProps } from "./components/filters/FilterChips";
export { FilterPopover } from "./components/filters/FilterPopover";
export { OrgFilterPanel, type OrgFilterPanelProps } from "./components/filters/OrgFilterPanel";
export { clearedFilter, withoutFilterLabel } from "./lib/filter-edits";
export { readOrgFilters, writeOrgFilters } from "./lib/org-filter-address";
export { applyRecordingsFilter, passesRecordingsFilter } from "./lib/recordings-filter-rule";
