import { toastDismiss, toastError, toastLoading } from "../../../shared/lib/toasts";
import type { Recording } from "../../../shared/types/recording";
import {
  ALL_PDF_NOTES,
  libraryAudioFileName,
  notesFiles,
  requestAudioDownloadUrl,
} from "../../exports";
import type { OrgOptions } from "../../library";
import { slugifyFileName } from "../../summaries";
import { getRecordingDetails } from "../api/recording-requests";
import {
  AUDIO_DOWNLOAD_FAILED,
  NOTES_EXPORT_FAILED,
  saveAudioAndTell,
  saveNotesAndTell,
} from "../lib/save-and-tell";
import { useOneAtATime } from "./useOneAtATime";

type Json = Record<string, unknown>;

/** The library's two exports of one recording: its notes as PDFs in a zip, and its audio. */
export function useRecordingExports(org?: OrgOptions) {
  const notes = useOneAtATime<string>(NOTES_EXPORT_FAILED);
  const audio = useOneAtATime<string>(AUDIO_DOWNLOAD_FAILED);

  const exportNotes = (recording: Recording) =>
    notes.run(recording.id, async () => {
      const loading = toastLoading("Exporting recording...");
      try {
        const details = await getRecordingDetails(recording.id, "all", org);
        const detailTitle = (details.recording as Json | undefined)?.title;
        const title = (typeof detailTitle === "string" && detailTitle) || recording.title || "";
        const files = await notesFiles(details, title, recording.duration, ALL_PDF_NOTES);
        const base = slugifyFileName(title || `recording-${recording.id}`);
        await saveNotesAndTell(base, files);
      } finally {
        toastDismiss(loading);
      }
    });

  const downloadAudio = (recording: Recording) =>
    audio.run(recording.id, async () => {
      const details = await getRecordingDetails(recording.id, "recording", org);
      const path = (details.recording as Json | undefined)?.path;
      if (typeof path !== "string" || !path) {
        return void toastError("Audio file not available for this recording.");
      }
      const url = await requestAudioDownloadUrl(recording.id, path);
      if (!url) return void toastError("Unable to get download URL.");
      const fileName = libraryAudioFileName(recording.title, path);
      await saveAudioAndTell(url, fileName, path, {
        savedAs: "Downloaded",
        started: "Download started",
      });
    });

  return {
    exportingId: notes.running,
    downloadingId: audio.running,
    exportNotes,
    downloadAudio,
  };
}
