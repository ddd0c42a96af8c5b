import type { Recording, RecordingPage } from "../../../shared/types/recording";
import { createCacheWriteChain } from "./cache-write-chain";

export interface RecordingsCacheWriter {
  replace(recordings: Recording[]): Promise<void>;
  append(recordings: Recording[]): Promise<void>;
}

export interface WriteThroughOptions {
  fetchPage(cursor: string | null, signal?: AbortSignal): Promise<RecordingPage>;
  cache: RecordingsCacheWriter;
  /** Told of every first page, so the fallback list follows the server. */
  onFirstPage?(recordings: Recording[]): void;
  logTag?: string;
}

/**
 * The personal list's page fetch: the first page replaces the local cache, later pages are
 * upserted, in request order. The page is answered once its write has settled, whether the
 * write worked or not.
 */
export function createWriteThroughFetcher({
  fetchPage,
  cache,
  onFirstPage,
  logTag = "[useRecordingsQuery]",
}: WriteThroughOptions) {
  const chain = createCacheWriteChain(logTag);
  return async (cursor: string | null, signal?: AbortSignal): Promise<RecordingPage> => {
    const slot = chain.reserve();
    let page: RecordingPage;
    try {
      page = await fetchPage(cursor, signal);
    } catch (error) {
      slot.skip();
      throw error;
    }
    const items = Array.isArray(page?.data) ? page.data : [];
    if (!cursor) onFirstPage?.(items);
    await slot.write(() => (cursor ? cache.append(items) : cache.replace(items)));
    return page;
  };
}
