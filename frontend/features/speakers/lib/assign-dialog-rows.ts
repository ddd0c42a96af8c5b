// What the assign dialog lists for a search: the recording's named speakers, the library's
// speakers not yet in it ("Recently used"), and whether the text may create a new speaker.
import type { Speaker } from "../api/transcript-edit-api";
import { compareShownNames, isNamedSpeaker, type TranscriptSpeaker } from "./speaker-records";

export interface AssignDialogRows {
  inRecording: TranscriptSpeaker[];
  recentlyUsed: Speaker[];
  /** The trimmed search text when it may become a new speaker, else null. */
  assignAs: string | null;
}

const shown = (speaker: { name: string | null; label: string }) => speaker.name || speaker.label;

export function assignDialogRows(
  search: string,
  speakers: TranscriptSpeaker[],
  library: Speaker[],
): AssignDialogRows {
  const query = search.trim().toLowerCase();
  const inRecording = speakers
    .filter(isNamedSpeaker)
    .filter((speaker) => shown(speaker).toLowerCase().includes(query))
    .sort((a, b) => compareShownNames(shown(a), shown(b)));
  const ids = new Set(speakers.map((speaker) => speaker.speakerId));
  const names = new Set(
    speakers.flatMap((speaker) => (speaker.name ? [speaker.name.trim().toLowerCase()] : [])),
  );
  const recentlyUsed = library
    .filter(
      (speaker) =>
        speaker.name &&
        speaker.name.trim() !== "" &&
        speaker.recordingIds.length > 0 &&
        !ids.has(speaker.speakerId) &&
        !names.has(speaker.name.trim().toLowerCase()) &&
        speaker.name.toLowerCase().includes(query),
    )
    .sort((a, b) => compareShownNames(a.name!, b.name!));
  const exact =
    inRecording.some(
      (speaker) => speaker.name?.toLowerCase() === query || speaker.label.toLowerCase() === query,
    ) || recentlyUsed.some((speaker) => speaker.name!.toLowerCase() === query);
  return { inRecording, recentlyUsed, assignAs: query !== "" && !exact ? search.trim() : null };
}

export const countText = (count: number, word: string) =>
  `${count} ${word}${count === 1 ? "" : "s"}`;
