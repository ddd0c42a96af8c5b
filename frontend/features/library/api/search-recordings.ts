import type { NetworkRequester } from "../../../shared/api/network-requester";
import { networkRequester } from "../../../shared/api/requester";
import type { RecordingListItem } from "../../../shared/types/recording";

export const SEARCH_RESULT_LIMIT = 100;

/** The server's hybrid semantic search over the user's recordings, most relevant first. */
export async function searchRecordings(
  query: string,
  {
    signal,
    requester = networkRequester,
  }: { signal?: AbortSignal; requester?: NetworkRequester } = {},
): Promise<RecordingListItem[]> {
  const { data } = await requester.get<{ data?: { recordings?: RecordingListItem[] } } | null>(
    "/api/v1/search",
    {
      query: {
        q: query,
        searchType: "hybrid_semantic",
        sort: "relevance",
        limit: SEARCH_RESULT_LIMIT,
      },
      signal,
    },
  );
  const recordings = data?.data?.recordings;
  return Array.isArray(recordings) ? recordings : [];
}
