import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import { lastPathSegment, saveAudio, saveNotes } from "../../exports";

type NotesFiles = Parameters<typeof saveNotes>[1];

export const NOTES_EXPORT_FAILED = {
  log: "Failed to export recording:",
  toast: "Unable to export the recording. Please try again.",
};
export const AUDIO_DOWNLOAD_FAILED = {
  log: "Failed to download audio:",
  toast: "Unable to download the audio. Please try again.",
};

/** Saves a recording's notes as one download and tells where they went; none is an error. */
export async function saveNotesAndTell(base: string, files: NotesFiles) {
  if (files.length === 0) return void toastError("No content available to export.");
  const saved = await saveNotes(base, files);
  if (saved === null) return;
  toastSuccess(
    saved
      ? `Exported: ${lastPathSegment(saved, `${base}.zip`)}`
      : "Files downloaded to your browser's download folder",
  );
}

export interface AudioSavedTexts {
  /** Put before the saved file's name. */
  savedAs: string;
  /** Where the browser took the download over. */
  started: string;
}

/** Saves a recording's audio from its download link and tells where it went. */
export async function saveAudioAndTell(
  url: string,
  fileName: string,
  storedPath: string,
  texts: AudioSavedTexts,
) {
  const saved = await saveAudio(url, fileName, storedPath);
  if (saved === null) return;
  toastSuccess(saved ? `${texts.savedAs}: ${lastPathSegment(saved, fileName)}` : texts.started);
}
