import { useState, type ReactNode } from "react";
import {
  getCaretTextContext,
  type SpeakerAlias,
  type TranscriptLine,
} from "../../../../shared/recording-content";
import { SpeakerAssignDialog, useSpeakerEditDialogs, useSpeakerEditing } from "../../../speakers";

export interface SummarySpeakersProps {
  recordingId: string;
  segments: TranscriptLine[];
  aliases: SpeakerAlias[];
  children: ReactNode;
}

const lower = (value: string | null | undefined) => value?.trim().toLowerCase() ?? "";

/** A summary whose speaker names open the recording's speakers when the caret lands on one. */
export function SummarySpeakers({
  recordingId,
  segments,
  aliases,
  children,
}: SummarySpeakersProps) {
  const editing = useSpeakerEditing(recordingId, segments);
  const dialogs = useSpeakerEditDialogs(editing);
  const [open, setOpen] = useState(false);
  const close = () => {
    setOpen(false);
    editing.clearSelection();
  };
  return (
    <>
      {/* The summary text is read here, not operated: the dialog it opens has its own controls. */}
      {/* eslint-disable-next-line jsx-a11y-x/no-static-element-interactions */}
      <div
        onMouseUp={() => {
          const speakerId = getCaretTextContext(aliases);
          if (!speakerId) return;
          void editing.loadSpeakers();
          editing.setSelectedSpeakerId(speakerId);
          setOpen(true);
        }}
      >
        {children}
      </div>
      <SpeakerAssignDialog
        open={open}
        title="Speakers"
        description="Manage speakers referenced in this summary"
        speakers={editing.speakers}
        isLoading={editing.loading}
        error={editing.error}
        onDirectAssign={close}
        onCreateAndAssign={(name) => {
          const trimmed = name.trim();
          const taken = editing.speakers.some((s) =>
            s.name ? lower(s.name) === lower(trimmed) : lower(s.label) === lower(trimmed),
          );
          if (!trimmed || taken) return;
          void editing.createSpeaker(trimmed).then((created) => {
            if (created) close();
          });
        }}
        onClose={close}
        onRename={dialogs.openRename}
        onDelete={dialogs.openDelete}
        onMerge={dialogs.openMerge}
      />
      {dialogs.dialogs}
    </>
  );
}
