import { describe, expect, it } from "vitest";
import type { RecordingListItem } from "../../../shared/types/recording";
import { mergePages } from "./merge-pages";

const item = (id: string, fields: Partial<RecordingListItem> = {}): RecordingListItem => ({
  id,
  hasSummarization: false,
  ...fields,
});

describe("mergePages", () => {
  it.each([
    {
      name: "the same id on two pages keeps the later recordingAt",
      pages: [
        [item("x", { title: "old", recordingAt: "2025-01-01T10:00:00Z" })],
        [item("x", { title: "new", recordingAt: "2025-01-02T10:00:00Z" })],
      ],
      expected: [["x", "new"]],
    },
    {
      name: "without recordingAt, createdAt decides",
      pages: [
        [item("x", { title: "new", createdAt: "2025-02-02T10:00:00Z" })],
        [item("x", { title: "old", createdAt: "2025-02-01T10:00:00Z" })],
      ],
      expected: [["x", "new"]],
    },
    {
      name: "a server item replaces a local-only one, even an older one",
      pages: [
        [item("x", { title: "local", isLocalOnly: true, recordingAt: "2025-03-05T00:00:00Z" })],
        [item("x", { title: "server", recordingAt: "2025-03-01T00:00:00Z" })],
      ],
      expected: [["x", "server"]],
    },
    {
      name: "newest first; unreadable and missing dates count as 0 and go last",
      pages: [
        [
          item("nodate", { title: "n" }),
          item("a", { title: "a", recordingAt: "2025-01-01T00:00:00Z" }),
          item("bad", { title: "b", recordingAt: "not a date" }),
          item("z", { title: "z", recordingAt: "2025-06-01T00:00:00Z" }),
        ],
      ],
      expected: [
        ["z", "z"],
        ["a", "a"],
        ["nodate", "n"],
        ["bad", "b"],
      ],
    },
  ])("$name", ({ pages, expected }) => {
    const merged = mergePages(pages.map((data) => ({ data })));
    expect(merged.map((r) => [r.id, r.title])).toEqual(expected);
  });
});
