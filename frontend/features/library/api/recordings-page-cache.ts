import {
  appendCachedRecordings,
  replaceCachedRecordings,
} from "../../../shared/local-cache/local-cache";
import { createWriteThroughFetcher } from "../lib/write-through-fetcher";
import { fetchRecordingsPage } from "./fetch-recordings-page";

// One for the app: there is one cache table, and every user of the list writes through it.
export const fetchRecordingsPageWithCache = createWriteThroughFetcher({
  fetchPage: (cursor, signal) => fetchRecordingsPage({ cursor, signal }),
  cache: {
    replace: (recordings) => replaceCachedRecordings(recordings, { replace: true }),
    append: appendCachedRecordings,
  },
});
