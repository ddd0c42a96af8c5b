export type LibraryState = "skeleton" | "error" | "no-results" | "empty" | "list";

export interface LibraryStateInput {
  organizationLoading: boolean;
  listLoading: boolean;
  listError: string | null;
  loadedCount: number;
  hasMore: boolean;
  searching: boolean;
  filterActive: boolean;
  /** The server search will answer the search text (usable, no error), loading or not. */
  serverAnswers: boolean;
  serverLoading: boolean;
  shownCount: number;
  pendingCount: number;
  /** The organisation's server-side filters are set: an empty answer is theirs, not the library's. */
  serverFiltered?: boolean;
}

/**
 * Whether the shown list is cut from the loaded pages (a filter, or a local match standing in
 * for the server search): then a page not loaded yet may hold what is looked for.
 */
export function narrowsLoadedPages(input: LibraryStateInput): boolean {
  if (input.searching && input.serverAnswers) return false;
  return input.filterActive || input.searching;
}

/** The library's state, tested in this order; no result is claimed while a page may hold one. */
export function libraryState(input: LibraryStateInput): LibraryState {
  if (input.organizationLoading || (input.listLoading && input.loadedCount === 0)) {
    return "skeleton";
  }
  if (input.listError && input.loadedCount === 0) return "error";
  const narrowed = input.searching || input.filterActive;
  if (
    narrowed &&
    !input.listLoading &&
    !(input.serverAnswers && input.serverLoading) &&
    input.shownCount === 0 &&
    !(narrowsLoadedPages(input) && input.hasMore)
  ) {
    return "no-results";
  }
  if (
    !narrowed &&
    !input.serverFiltered &&
    !input.listLoading &&
    !input.listError &&
    !input.hasMore &&
    input.loadedCount === 0 &&
    input.pendingCount === 0
  ) {
    return "empty";
  }
  return "list";
}
