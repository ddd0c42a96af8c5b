// Starting a transcription with summary settings, or a new summary version of a recording.
import { networkRequester } from "../../../shared/api/requester";
import { pathSegment } from "../../../shared/api/path-segment";

export interface SummarizeRequest {
  theme_id: string;
  model_id: string;
  language: string;
  is_regeneration: true;
  regeneration_reason?: string;
}

export async function regenerateSummary(
  recordingId: string,
  request: SummarizeRequest,
): Promise<string | undefined> {
  const { data } = await networkRequester.post<{ summarization_id?: string }>(
    `/api/v1/summarize/${pathSegment(recordingId)}`,
    { body: request },
  );
  return data?.summarization_id || undefined;
}

export async function transcribeWithSettings(
  recordingId: string,
  settings: { themeId: string; modelId: string; language: string },
): Promise<void> {
  await networkRequester.post(
    `/api/v1/transcriptions/${pathSegment(recordingId)}/transcribe-with-settings`,
    { body: settings },
  );
}
