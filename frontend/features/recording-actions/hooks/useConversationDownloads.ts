import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import type { RecordingDetails } from "../../../shared/types/recording";
import {
  markdownToDocx,
  notesFiles,
  requestAudioDownloadUrl,
  slugAudioFileName,
} from "../../exports";
import { slugifyFileName, type SpeakerNames, type Summarization } from "../../summaries";
import type { ConversationParts } from "../components/DownloadConversationDialog";
import {
  AUDIO_DOWNLOAD_FAILED,
  NOTES_EXPORT_FAILED,
  saveAudioAndTell,
  saveNotesAndTell,
} from "../lib/save-and-tell";
import { useOneAtATime } from "./useOneAtATime";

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
  const notes = useOneAtATime<string>(NOTES_EXPORT_FAILED);
  const audio = useOneAtATime<string>(AUDIO_DOWNLOAD_FAILED);

  const downloadConversation = (
    source: ConversationSource,
    format: string,
    parts: ConversationParts,
  ) =>
    notes.run(source.recordingId, async () => {
      toastSuccess("Preparing download...");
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
      await saveNotesAndTell(base, files);
    });

  const downloadAudio = async (source: ConversationSource) => {
    const storedPath = source.storedPath;
    if (!storedPath) return void toastError("Audio file not available for this recording.");
    await audio.run(source.recordingId, async () => {
      const url = await requestAudioDownloadUrl(source.recordingId, storedPath);
      if (!url) return void toastError("Unable to retrieve audio download link.");
      const fileName = slugAudioFileName(source.title, storedPath);
      await saveAudioAndTell(url, fileName, storedPath, {
        savedAs: "Audio saved",
        started: "Audio download started",
      });
    });
  };

  return {
    isExporting: notes.running !== null,
    isDownloading: audio.running !== null,
    downloadConversation,
    downloadAudio,
  };
}
