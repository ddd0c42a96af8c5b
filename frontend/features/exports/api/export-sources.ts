import { networkRequester } from "../../../shared/api/requester";
import type { RecordingDetails } from "../../../shared/types/recording";
import { recordingAddress } from "../../library";
import { resolveExportOrgContext } from "../../summaries";
import { mindMapExportEntry } from "../lib/mind-map-entry";
import type { RecordingExportSources } from "../lib/recording-export";
import { fetchOutside, markdownToDocx, requestAudioDownloadUrl } from "./storage-downloads";

/** The backend, the storage and the off-screen mind-map capture, as an export reads them. */
export async function exportSources(): Promise<RecordingExportSources> {
  const org = await resolveExportOrgContext();
  return {
    async details(recordingId) {
      const { data } = await networkRequester.get<RecordingDetails>(
        recordingAddress(recordingId, org),
        { query: { include: "all" } },
      );
      return data;
    },
    docx: markdownToDocx,
    async audio(recordingId, storedPath) {
      const url = await requestAudioDownloadUrl(recordingId, storedPath);
      if (!url) {
        console.warn("No signed URL returned for audio download");
        return null;
      }
      const response = await fetchOutside(url);
      if (!response.ok || !response.body) {
        console.warn(`Audio download failed: ${response.status}`);
        void response.body?.cancel();
        return null;
      }
      return response.body;
    },
    mindMap: mindMapExportEntry,
  };
}
