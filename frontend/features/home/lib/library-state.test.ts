import { describe, expect, it } from "vitest";
import { type LibraryState, type LibraryStateInput, libraryState } from "./library-state";

const base: LibraryStateInput = {
  organizationLoading: false,
  listLoading: false,
  listError: null,
  loadedCount: 20,
  hasMore: false,
  searching: false,
  filterActive: false,
  serverAnswers: false,
  serverLoading: false,
  shownCount: 20,
  pendingCount: 0,
};

describe("which state the library shows", () => {
  it.each<[string, Partial<LibraryStateInput>, LibraryState]>([
    ["the organisation is looked up", { organizationLoading: true }, "skeleton"],
    [
      "first load, nothing cached",
      { listLoading: true, loadedCount: 0, shownCount: 0 },
      "skeleton",
    ],
    ["loading over cached rows", { listLoading: true }, "list"],
    ["failed with nothing", { listError: "Boom", loadedCount: 0, shownCount: 0 }, "error"],
    ["failed over rows", { listError: "Boom" }, "list"],
    [
      "an error beats no results",
      { listError: "Boom", loadedCount: 0, shownCount: 0, searching: true },
      "error",
    ],
    // The local match stands in while the server search runs: no "No Results" flash.
    [
      "server search loading, local match empty",
      { searching: true, serverAnswers: true, serverLoading: true, shownCount: 0, hasMore: true },
      "list",
    ],
    [
      "server search answered nothing",
      { searching: true, serverAnswers: true, shownCount: 0, hasMore: true },
      "no-results",
    ],
    [
      "failed server search, local match empty, pages left",
      { searching: true, shownCount: 0, hasMore: true },
      "list",
    ],
    ["local match empty, last page in", { searching: true, shownCount: 0 }, "no-results"],
    ["filter empty, pages left", { filterActive: true, shownCount: 0, hasMore: true }, "list"],
    ["filter empty, last page in", { filterActive: true, shownCount: 0 }, "no-results"],
    [
      "filter over server results, none left",
      { filterActive: true, searching: true, serverAnswers: true, shownCount: 0, hasMore: true },
      "no-results",
    ],
    ["a new user's library", { loadedCount: 0, shownCount: 0 }, "empty"],
    ["nothing yet but one pending", { loadedCount: 0, shownCount: 0, pendingCount: 1 }, "list"],
    ["nothing loaded but more pages", { loadedCount: 0, shownCount: 0, hasMore: true }, "list"],
    [
      "organisation filters leaving nothing",
      { loadedCount: 0, shownCount: 0, serverFiltered: true },
      "list",
    ],
  ])("%s", (_case, input, state) => {
    expect(libraryState({ ...base, ...input })).toBe(state);
  });
});
