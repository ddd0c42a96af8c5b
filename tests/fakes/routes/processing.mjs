// The backend's work on an uploaded recording: it reports transcribing until a test marks the
// recording processed, then a finished summary.
import { sendJson } from "../http.mjs";

/** The detail of a recording created through the upload routes, or undefined. */
export function uploadedRecordingDetail(state, id) {
  const recording = state.recordings.get(id);
  if (!recording) return undefined;
  const processed = recording.processed === true;
  return {
    ...recording,
    metadata: {},
    transcription: { processingStatus: processed ? "completed" : "processing" },
    summarizations: processed
      ? {
          "s-1": {
            summarizationId: "s-1",
            processingStatus: "completed",
            summary: `Summary of ${recording.title}`,
            createdAt: recording.createdAt,
            updatedAt: recording.createdAt,
          },
        }
      : {},
  };
}

export default function processingRoutes(state) {
  return [
    {
      method: "POST",
      path: /^\/__recordings\/[^/]+\/processed$/,
      handle({ response, url }) {
        const id = decodeURIComponent(url.pathname.split("/")[2]);
        const recording = state.recordings.get(id);
        if (!recording) return sendJson(response, 404, { error: "Recording not found" });
        recording.processed = true;
        sendJson(response, 200, { id });
      },
    },
  ];
}
