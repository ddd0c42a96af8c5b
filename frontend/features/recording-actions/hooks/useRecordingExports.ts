import { useRef, useState } from "react";
import { toastDismiss, toastError, toastLoading, toastSuccess } from "../../../shared/lib/toasts";
import type { Recording } from "../../../shared/types/recording";
import {
  ALL_PDF_NOTES,
  lastPathSegment,
  libraryAudioFileName,
  notesFiles,
  requestAudioDownloadUrl,
  saveAudio,
  saveNotes,
} from "../../exports";
import type { OrgOptions } from "../../library";
import { slugifyFileName } from "../../summaries";
import { getRecordingDetails } from "../api/recording-requests";

type Json = Record<string, unknown>;

/** The library's two exports of one recording: its notes as PDFs in a zip, and its audio. */
export function useRecordingExports(org?: OrgOptions) {
  const [exportingId, setExportingId] = useState<string | null>(null);
  const [downloadingId, setDownloadingId] = useState<string | null>(null);
  const exporting = useRef(false);
  const downloading = useRef(false);

  const exportNotes = async (recording: Recording) => {
    if (exporting.current) return;
    exporting.current = true;
    setExportingId(recording.id);
    const loading = toastLoading("Exporting recording...");
    try {
      const details = await getRecordingDetails(recording.id, "all", org);
      const detailTitle = (details.recording as Json | undefined)?.title;
      const title = (typeof detailTitle === "string" && detailTitle) || recording.title || "";
      const files = await notesFiles(details, title, recording.duration, ALL_PDF_NOTES);
      if (files.length === 0) {
        toastDismiss(loading);
        toastError("No content available to export.");
        return;
      }
      const base = slugifyFileName(title || `recording-${recording.id}`);
      const saved = await saveNotes(base, files);
      toastDismiss(loading);
      if (saved === null) return;
      toastSuccess(
        saved
          ? `Exported: ${lastPathSegment(saved, `${base}.zip`)}`
          : "Files downloaded to your browser's download folder",
      );
    } catch (error) {
      console.error("Failed to export recording:", error);
      toastDismiss(loading);
      toastError("Unable to export the recording. Please try again.");
    } finally {
      exporting.current = false;
      setExportingId(null);
    }
  };

  const downloadAudio = async (recording: Recording) => {
    if (downloading.current) return;
    downloading.current = true;
    setDownloadingId(recording.id);
    try {
      const details = await getRecordingDetails(recording.id, "recording", org);
      const path = (details.recording as Json | undefined)?.path;
      if (typeof path !== "string" || !path) {
        toastError("Audio file not available for this recording.");
        return;
      }
      const url = await requestAudioDownloadUrl(recording.id, path);
      if (!url) {
        toastError("Unable to get download URL.");
        return;
      }
      const fileName = libraryAudioFileName(recording.title, path);
      const saved = await saveAudio(url, fileName, path);
      if (saved === null) return;
      toastSuccess(saved ? `Downloaded: ${lastPathSegment(saved, fileName)}` : "Download started");
    } catch (error) {
      console.error("Failed to download audio:", error);
      toastError("Unable to download the audio. Please try again.");
    } finally {
      downloading.current = false;
      setDownloadingId(null);
    }
  };

  return { exportingId, downloadingId, exportNotes, downloadAudio };
}
