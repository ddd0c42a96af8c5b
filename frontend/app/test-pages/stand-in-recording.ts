// The recording detail the test pages show, read from the stand-ins once signed in.
import { queryOptions, useQuery } from "@tanstack/react-query";
import { useAuth } from "../../features/auth";
import { networkRequester } from "../../shared/api/requester";
import { recordingDetailQueryKeys } from "../../shared/query/query-keys";
import type { Summarization } from "../../features/summaries";

export interface StandInRecording {
  id?: string;
  title?: string;
  summarizations?: Record<string, Summarization>;
  metadata?: Record<string, unknown>;
  transcription?: Record<string, unknown>;
  speakers?: Record<string, unknown>;
}

export function standInRecordingQueryOptions(id: string) {
  return queryOptions({
    queryKey: recordingDetailQueryKeys.detail(id),
    queryFn: async () =>
      (await networkRequester.get<StandInRecording>(`/api/v1/recordings/${encodeURIComponent(id)}`))
        .data,
  });
}

export function useStandInRecording(id: string) {
  const { user } = useAuth();
  return useQuery({ ...standInRecordingQueryOptions(id), enabled: user !== null });
}
