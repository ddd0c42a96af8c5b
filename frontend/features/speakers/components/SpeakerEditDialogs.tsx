import { useState } from "react";
import type { RenameScope, Speaker, SuggestedName } from "../api/transcript-edit-api";
import type { SpeakerEditing } from "../hooks/useSpeakerEditing";
import type { TranscriptSpeaker } from "../lib/speaker-records";
import { DeleteSpeakerDialog } from "./DeleteSpeakerDialog";
import { MergeSpeakersDialog } from "./MergeSpeakersDialog";
import { SpeakerNameDialog } from "./SpeakerNameDialog";

type Target = { kind: "rename" | "delete" | "merge"; speaker: TranscriptSpeaker } | null;

export interface SpeakerEditDialogsOptions {
  suggestedNames?: SuggestedName[];
  librarySpeakers?: Speaker[];
  /** Offer the "all summaries" scope for library speakers heard in several recordings. */
  offerScope?: boolean;
}

const lower = (value: string | null | undefined) => value?.trim().toLowerCase() ?? "";

/** Rename, delete and merge of a recording's speakers, as the assign dialog's rows ask for them. */
export function useSpeakerEditDialogs(
  editing: SpeakerEditing,
  options: SpeakerEditDialogsOptions = {},
) {
  const [target, setTarget] = useState<Target>(null);
  const [busy, setBusy] = useState(false);
  const [renameError, setRenameError] = useState<string | null>(null);
  const close = () => {
    setTarget(null);
    setRenameError(null);
  };
  const speaker = target?.speaker;

  const rename = async (name: string, scope?: RenameScope) => {
    if (!speaker) return;
    const trimmed = name.trim();
    if (!trimmed) return setRenameError("Speaker name is required");
    const taken = editing.speakers.some(
      (other) =>
        other.speakerId !== speaker.speakerId &&
        (lower(other.name) === lower(trimmed) || lower(other.label) === lower(trimmed)),
    );
    if (taken) return setRenameError("Speaker already exists");
    setBusy(true);
    const ok = await editing.renameSpeaker(speaker.speakerId, trimmed, scope);
    setBusy(false);
    if (ok) close();
    else setRenameError("Failed to rename speaker");
  };

  const library = options.librarySpeakers?.find((entry) => entry.speakerId === speaker?.speakerId);
  const dialogs = (
    <>
      <SpeakerNameDialog
        open={target?.kind === "rename"}
        title="Rename speaker"
        confirmLabel="Save changes"
        initialName={speaker ? speaker.name || speaker.label : ""}
        error={renameError}
        isSaving={busy}
        suggestedNames={options.suggestedNames}
        speakerLabel={speaker?.label}
        showScopeOptions={Boolean(options.offerScope && library && library.recordingIds.length > 1)}
        onConfirm={(name, scope) => void rename(name, scope)}
        onCancel={close}
      />
      <DeleteSpeakerDialog
        open={target?.kind === "delete"}
        speakerName={speaker ? speaker.name || speaker.label || "speaker" : "speaker"}
        isDeleting={busy}
        onCancel={close}
        onConfirm={() => {
          if (!speaker) return;
          setBusy(true);
          void editing.deleteSpeaker(speaker.speakerId).then((ok) => {
            setBusy(false);
            if (!ok) return;
            if (editing.selectedSpeakerId === speaker.speakerId) editing.setSelectedSpeakerId(null);
            close();
          });
        }}
      />
      <MergeSpeakersDialog
        open={target?.kind === "merge"}
        speakers={editing.speakers}
        initialTargetSpeakerId={speaker?.speakerId}
        isMerging={busy}
        onCancel={close}
        onConfirm={(targetId, sourceIds) => {
          setBusy(true);
          void editing.mergeSpeakers(targetId, sourceIds).then((ok) => {
            setBusy(false);
            if (!ok) return;
            if (editing.selectedSpeakerId && sourceIds.includes(editing.selectedSpeakerId))
              editing.setSelectedSpeakerId(targetId);
            close();
          });
        }}
      />
    </>
  );

  return {
    openRename: (s: TranscriptSpeaker) => setTarget({ kind: "rename", speaker: s }),
    openDelete: (s: TranscriptSpeaker) => setTarget({ kind: "delete", speaker: s }),
    openMerge: (s: TranscriptSpeaker) => setTarget({ kind: "merge", speaker: s }),
    dialogs,
  };
}
