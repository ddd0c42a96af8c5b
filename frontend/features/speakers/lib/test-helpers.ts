import type { Speaker } from "../api/transcript-edit-api";
import type { TranscriptSpeaker } from "./speaker-records";

/** A speaker of this transcript with one segment; its label is its id unless given. */
export const speaker = (
  speakerId: string,
  name: string | null,
  label = speakerId,
): TranscriptSpeaker => ({
  speakerId,
  label,
  name,
  source: "seed",
  segmentCount: 1,
});

/** A speaker of the user's library, heard in recording r9 unless told otherwise. */
export const library = (
  speakerId: string,
  name: string | null,
  recordingIds = ["r9"],
): Speaker => ({
  speakerId,
  name,
  recordingIds,
});
