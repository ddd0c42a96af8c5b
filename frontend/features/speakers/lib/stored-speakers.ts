// A recording's speaker list kept in local storage, so a later visit shows it before the
// server answers. Sign-out removes every key with this prefix.
import { toTranscriptSpeaker, type TranscriptSpeaker } from "./speaker-records";

export const STORED_SPEAKERS_PREFIX = "murvel:speakers:";

const keyOf = (recordingId: string) => `${STORED_SPEAKERS_PREFIX}${recordingId}`;

export function readStoredSpeakers(recordingId: string): TranscriptSpeaker[] | null {
  try {
    const value: unknown = JSON.parse(localStorage.getItem(keyOf(recordingId)) ?? "null");
    if (!Array.isArray(value)) return null;
    return value
      .map((entry) => toTranscriptSpeaker(entry))
      .filter((entry) => entry.speakerId !== "");
  } catch {
    return null;
  }
}

export function storeSpeakers(recordingId: string, list: TranscriptSpeaker[]): void {
  try {
    localStorage.setItem(keyOf(recordingId), JSON.stringify(list));
  } catch {
    // A full or refused storage only costs the quick start of a later visit.
  }
}
