import { useQuery } from "@tanstack/react-query";
import {
  getSharedRecording,
  SHARE_ENDED_STATUSES,
  SharedRecordingError,
  type ShareLinkKind,
} from "../api/get-shared-recording";
import { clearChatHistoriesOf } from "../../recording-chat";

export interface SharedRecordingFetch {
  data: Awaited<ReturnType<typeof getSharedRecording>> | undefined;
  loading: boolean;
  error: { message: string; status: number } | null;
  expired: boolean;
  notFound: boolean;
  unauthorized: boolean;
}

/** One fetch per link, never retried: a failure is the page's answer. */
export function useSharedRecording(kind: ShareLinkKind, value: string): SharedRecordingFetch {
  const query = useQuery({
    queryKey: ["sharedRecording", kind, value],
    queryFn: async () => {
      try {
        return await getSharedRecording(kind, value);
      } catch (error) {
        if (error instanceof SharedRecordingError && SHARE_ENDED_STATUSES.includes(error.status)) {
          clearChatHistoriesOf(value);
        }
        throw error;
      }
    },
    retry: false,
    refetchOnWindowFocus: false,
    refetchOnReconnect: false,
  });
  const failure = query.error instanceof SharedRecordingError ? query.error : null;
  const error = query.error
    ? { message: query.error.message, status: failure?.status ?? 500 }
    : null;
  return {
    data: query.data,
    loading: query.isPending,
    error,
    expired: error?.status === 410,
    notFound: error?.status === 404,
    unauthorized: error?.status === 401,
  };
}
