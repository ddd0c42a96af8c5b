import { useQuery } from "@tanstack/react-query";
import { useEffect, useState } from "react";
import { errorMessage } from "../../../shared/lib/error-message";
import { recordingSearchQueryKeys } from "../../../shared/query/query-keys";
import type { RecordingListItem } from "../../../shared/types/recording";
import { searchRecordings } from "../api/search-recordings";

export const SEARCH_DEBOUNCE_MS = 250;
export const SEARCH_STALE_MS = 30 * 1000;

const NO_RESULTS: RecordingListItem[] = [];

export interface RecordingSearchState {
  recordings: RecordingListItem[];
  isLoading: boolean;
  hasFetched: boolean;
  error: string | null;
}

/** Searches 250 ms after the last keystroke; an answer serves the same text for 30 s. */
export function useRecordingSearch(
  userId: string | null | undefined,
  query: string,
  enabled = true,
): RecordingSearchState {
  const trimmed = query.trim();
  const [debounced, setDebounced] = useState(trimmed);

  useEffect(() => {
    const timer = setTimeout(() => setDebounced(trimmed), SEARCH_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [trimmed]);

  const active = enabled && Boolean(userId) && debounced !== "";
  const search = useQuery({
    queryKey: recordingSearchQueryKeys.query(userId, debounced),
    queryFn: ({ signal }) => searchRecordings(debounced, { signal }),
    enabled: active,
    staleTime: SEARCH_STALE_MS,
  });

  return {
    recordings: active ? (search.data ?? NO_RESULTS) : NO_RESULTS,
    isLoading: trimmed !== "" && (trimmed !== debounced || (active && search.isFetching)),
    hasFetched: search.data !== undefined,
    error: search.error ? errorMessage(search.error, String(search.error)) : null,
  };
}
