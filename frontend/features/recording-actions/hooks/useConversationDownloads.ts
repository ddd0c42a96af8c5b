import { useRef, useState } from "react";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import type { RecordingDetails } from "../../../shared/types/recording";
import {
  lastPathSegment,
  markdownToDocx,
  notesFiles,
  requestAudioDownloadUrl,
  saveAudio,
  saveNotes,
  slugAudioFileName,
} from "../../exports";
import { slugifyFileName, type SpeakerNames, type Summarization } from "../../summaries";
import type { ConversationParts } from "../components/DownloadConversationDialog";

export interface ConversationSource {
  recordingId: string;
  title: string;
  duration?: number;
  details: RecordingDetails;
  speakerNames: SpeakerNames;
  version?: Summarization;
  storedPath?: string;
}

/** The recording page's notes download and audio download, each one at a time. */
export function useConversationDownloads() {
  const [isExporting, setIsExporting] = useState(false);
  const [isDownloading, setIsDownloading] = useState(false);
  const exporting = useRef(false);
  const downloading = useRef(false);

  const downloadConversation = async (
    source: ConversationSource,
    format: string,
    parts: ConversationParts,
  ) => {
    if (exporting.current) return;
    exporting.current = true;
    setIsExporting(true);
    toastSuccess("Preparing download...");
    try {
      const base = source.title ? slugifyFileName(source.title) : `recording-${source.recordingId}`;
      const files = await notesFiles(
        source.details,
        source.title,
        source.duration,
        { format, ...parts },
        markdownToDocx,
        source.speakerNames,
        source.version,
      );
      if (files.length === 0) return void toastError("No content available to export.");
      const saved = await saveNotes(base, files);
      if (saved === null) return;
      toastSuccess(
        saved
          ? `Exported: ${lastPathSegment(saved, `${base}.zip`)}`
          : "Files downloaded to your browser's download folder",
      );
    } catch (error) {
      console.error("Failed to export recording:", error);
      toastError("Unable to export the recording. Please try again.");
    } finally {
      exporting.current = false;
      setIsExporting(false);
    }
  };

  const downloadAudio = async (source: ConversationSource) => {
    if (downloading.current) return;
    if (!source.storedPath) return void toastError("Audio file not available for this recording.");
    downloading.current = true;
    setIsDownloading(true);
    try {
      const url = await requestAudioDownloadUrl(source.recordingId, source.storedPath);
      if (!url) return void toastError("Unable to retrieve audio download link.");
      const fileName = slugAudioFileName(source.title, source.storedPath);
      const saved = await saveAudio(url, fileName, source.storedPath);
      if (saved === null) return;
      toastSuccess(
        saved ? `Audio saved: ${lastPathSegment(saved, fileName)}` : "Audio download started",
      );
    } catch (error) {
      console.error("Failed to download audio:", error);
      toastError("Unable to download the audio. Please try again.");
    } finally {
      downloading.current = false;
      setIsDownloading(false);
    }
  };

  return { isExporting, isDownloading, downloadConversation, downloadAudio };
}
