// A recording's speakers and the library's: the transcript-edit API, the per-recording speaker
// editing with its one queue of changes, the speaker dialogs and the speakers manager.
export * as transcriptEditApi from "./api/transcript-edit-api";
export type { RenameScope, Speaker, SuggestedName } from "./api/transcript-edit-api";
export {
  getLibrarySpeakers,
  getSuggestedNames,
  librarySpeakersQueryKey,
} from "./api/transcript-edit-api";
export {
  DeleteSpeakerDialog,
  type DeleteSpeakerDialogProps,
} from "./components/DeleteSpeakerDialog";
export {
  MergeSpeakersDialog,
  type MergeSpeakersDialogProps,
} from "./components/MergeSpeakersDialog";
export {
  ReassignSpeakerDialog,
  type ReassignSpeakerDialogProps,
} from "./components/ReassignSpeakerDialog";
export {
  SpeakerAssignDialog,
  type SpeakerAssignDialogProps,
} from "./components/SpeakerAssignDialog";
export { SpeakerNameDialog, type SpeakerNameDialogProps } from "./components/SpeakerNameDialog";
export { SpeakersManager } from "./components/SpeakersManager";
export {
  useSpeakerEditing,
  type OldSpeakerCount,
  type SpeakerEditing,
} from "./hooks/useSpeakerEditing";
export { useTranscriptSegmentEdits, type SplitPart } from "./hooks/useTranscriptSegmentEdits";
export {
  buildSpeakerDisplayMap,
  fallbackSpeakerName,
  isNamedSpeaker,
  isPlaceholderSpeakerName,
  segmentSpeakerName,
  SPEAKER_COLORS,
  type TranscriptSpeaker,
} from "./lib/speaker-records";
export { labelOfSegment } from "./lib/raw-segments";
export {
  useSpeakerEditDialogs,
  type SpeakerEditDialogsOptions,
} from "./components/SpeakerEditDialogs";
