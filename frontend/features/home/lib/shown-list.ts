import { filterRecordingsLocally } from "../../library";
import type { RecordingListItem } from "../../../shared/types/recording";

export interface ServerSearch {
  usable: boolean;
  recordings: RecordingListItem[];
  isLoading: boolean;
  error: string | null;
}

/**
 * What the library lists: the server's search result when it may be used and has answered,
 * otherwise the local match of the loaded list; everything when nothing is searched.
 */
export function shownRecordings(
  loaded: RecordingListItem[],
  searchText: string,
  search: ServerSearch,
): RecordingListItem[] {
  if (searchText.trim() === "") return loaded;
  if (search.usable && !search.error && !search.isLoading) return search.recordings;
  return filterRecordingsLocally(loaded, searchText);
}
