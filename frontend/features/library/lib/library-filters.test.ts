import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { RecordingsFilter } from "../../chrome";
import { calendarCells, shiftMonth } from "./filter-calendar";
import { toggleFilterDay, toggleFilterLabel } from "./filter-edits";
import { readOrgFilters, writeOrgFilters } from "./org-filter-address";
import { applyRecordingsFilter, passesRecordingsFilter } from "./recordings-filter-rule";

const filter = (selectedTagIds: string[], selectedDate: string | null): RecordingsFilter => ({
  selectedTagIds,
  selectedDate,
  tagNames: {},
});

describe("the filter rule, on the user's clock", () => {
  let zone: string | undefined;
  beforeAll(() => {
    zone = process.env.TZ;
    process.env.TZ = "America/New_York";
  });
  afterAll(() => {
    process.env.TZ = zone;
  });

  const tagged = (...ids: string[]) => ids.map((id) => ({ id, name: id }));
  it.each<[string, Parameters<typeof passesRecordingsFilter>[0], RecordingsFilter, boolean]>([
    // 23:30 in New York on the 3rd is 04:30 UTC on the 4th.
    [
      "23:30 local on the 3rd, day 3",
      { recordingAt: "2026-03-04T04:30:00Z" },
      filter([], "2026-03-03"),
      true,
    ],
    [
      "23:30 local on the 3rd, day 4",
      { recordingAt: "2026-03-04T04:30:00Z" },
      filter([], "2026-03-04"),
      false,
    ],
    [
      "zone-less server time is UTC",
      { recordingAt: "2026-03-04 04:30:00" },
      filter([], "2026-03-03"),
      true,
    ],
    [
      "created time when never recorded",
      { createdAt: "2026-03-03T15:00:00Z" },
      filter([], "2026-03-03"),
      true,
    ],
    ["no date never passes a day", { tags: tagged("a") }, filter([], "2026-03-03"), false],
    [
      "unreadable date never passes a day",
      { recordingAt: "soon" },
      filter([], "2026-03-03"),
      false,
    ],
    ["any one chosen label", { tags: tagged("b", "z") }, filter(["a", "b"], null), true],
    ["no labels never pass a label filter", { tags: [] }, filter(["a"], null), false],
    ["null labels never pass a label filter", { tags: null }, filter(["a"], null), false],
    [
      "label and day both hold",
      { tags: tagged("a"), recordingAt: "2026-03-03T12:00:00Z" },
      filter(["a"], "2026-03-03"),
      true,
    ],
    [
      "label holds, day does not",
      { tags: tagged("a"), recordingAt: "2026-03-05T12:00:00Z" },
      filter(["a"], "2026-03-03"),
      false,
    ],
    ["the empty filter passes all", {}, filter([], null), true],
  ])("%s", (_case, recording, chosen, passes) => {
    expect(passesRecordingsFilter(recording, chosen)).toBe(passes);
  });

  it("keeps the list itself when nothing is chosen", () => {
    const list = [{ id: "r1", hasSummarization: false }];
    expect(applyRecordingsFilter(list, filter([], null))).toBe(list);
  });
});

describe("filter edits", () => {
  const labels = [
    { id: "a", name: "Alpha" },
    { id: "b", name: "Beta" },
  ];
  it("labels keep their order of choice; names are learnt and kept", () => {
    let next = toggleFilterLabel({ ...filter(["x"], null), tagNames: { x: "Kept" } }, "b", labels);
    next = toggleFilterLabel(next, "a", labels);
    expect(next.selectedTagIds).toEqual(["x", "b", "a"]);
    expect(next.tagNames).toEqual({ x: "Kept", a: "Alpha", b: "Beta" });
    expect(toggleFilterLabel(next, "b", labels).selectedTagIds).toEqual(["x", "a"]);
  });

  it("choosing the chosen day again clears it", () => {
    const once = toggleFilterDay(filter([], null), "2026-03-03");
    expect(once.selectedDate).toBe("2026-03-03");
    expect(toggleFilterDay(once, "2026-03-03").selectedDate).toBeNull();
    expect(toggleFilterDay(once, "2026-03-04").selectedDate).toBe("2026-03-04");
  });
});

describe("the calendar's cells", () => {
  it.each<[string, number, number, number, string, string]>([
    // March 2026 starts on a Sunday: no days of February lead it.
    ["a month starting on a Sunday", 2026, 2, 35, "2026-03-01", "2026-04-04"],
    // January 2026 ends on a Saturday: no row of February follows.
    ["a month ending on a Saturday", 2026, 0, 35, "2025-12-28", "2026-01-31"],
    // February 2026: Sunday the 1st to Saturday the 28th, four rows exactly.
    ["a month that is exactly four weeks", 2026, 1, 28, "2026-02-01", "2026-02-28"],
    ["a leap February", 2024, 1, 35, "2024-01-28", "2024-03-02"],
  ])("%s", (_case, year, month, count, first, last) => {
    const cells = calendarCells(year, month);
    expect(cells).toHaveLength(count);
    expect(cells[0]?.date).toBe(first);
    expect(cells.at(-1)?.date).toBe(last);
    const inside = cells.filter((cell) => !cell.outside);
    expect(inside[0]?.day).toBe(1);
    expect(inside).toHaveLength(new Date(year, month + 1, 0).getDate());
    expect(
      cells
        .filter((cell) => cell.outside)
        .every((cell) => !cell.date.startsWith(`${year}-${String(month + 1).padStart(2, "0")}`)),
    ).toBe(true);
  });

  it("months step across year ends", () => {
    expect(shiftMonth(2026, 0, -1)).toEqual({ year: 2025, month: 11 });
    expect(shiftMonth(2025, 11, 1)).toEqual({ year: 2026, month: 0 });
  });
});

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
