import { describe, expect, it } from "vitest";
import { readOrgFilters, writeOrgFilters } from "./org-filter-address";

describe("the organisation filters in the address", () => {
  it.each<[string, string, ReturnType<typeof readOrgFilters>]>([
    [
      "tags split at commas, an unknown mode dropped",
      "tagIds=a,b&tagMode=XOR",
      { tagIds: ["a", "b"] },
    ],
    [
      "every filter",
      "startDate=2026-01-01&endDate=2026-02-01&recordedBy=u1&tagIds=a&tagMode=AND",
      {
        startDate: "2026-01-01",
        endDate: "2026-02-01",
        recordedBy: "u1",
        tagIds: ["a"],
        tagMode: "AND",
      },
    ],
    ["empty values are none", "tagIds=&startDate=", {}],
    ["other parameters are no filters", "tab=x", {}],
  ])("read: %s", (_case, query, filters) => {
    expect(readOrgFilters(new URLSearchParams(query))).toEqual(filters);
  });

  it.each<[string, string, ReturnType<typeof readOrgFilters>, string]>([
    [
      "keeps other parameters, rewrites the five",
      "tab=x&tagIds=old&startDate=2020-01-01",
      { tagIds: ["a", "b"], tagMode: "OR" },
      "tab=x&tagIds=a%2Cb&tagMode=OR",
    ],
    [
      "an empty tag list removes the parameter",
      "tagIds=a&tagMode=AND",
      { tagIds: [], tagMode: "AND" },
      "tagMode=AND",
    ],
    ["a cleared recorder goes", "recordedBy=u1&q=1", {}, "q=1"],
  ])("write: %s", (_case, query, filters, written) => {
    const next = writeOrgFilters(new URLSearchParams(query), filters);
    expect(next.toString()).toBe(written);
    expect(readOrgFilters(next)).toEqual(
      Object.fromEntries(
        Object.entries(filters).filter(([, v]) => !(Array.isArray(v) && v.length === 0)),
      ),
    );
  });
});
