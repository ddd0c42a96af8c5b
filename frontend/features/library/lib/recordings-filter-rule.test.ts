import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { RecordingsFilter } from "../../chrome";
import { filter } from "./test-helpers";
import { applyRecordingsFilter, passesRecordingsFilter } from "./recordings-filter-rule";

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
