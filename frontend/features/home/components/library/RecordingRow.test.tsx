import { describe, expect, it } from "vitest";
import type { RecordingListItem } from "../../../../shared/types/recording";
import { rowDetails } from "./RecordingRow";

describe("a row's small print", () => {
  const row = (fields: Partial<RecordingListItem>): RecordingListItem => ({
    id: "r",
    hasSummarization: false,
    ...fields,
  });
  const tag = (name: string) => ({ id: name, name });

  it.each<[string, Partial<RecordingListItem>, string[]]>([
    [
      "time, length, first label and the count of the rest",
      { recordingAt: "2026-03-03T14:05:00Z", duration: 3900, tags: [tag("A"), tag("B"), tag("C")] },
      ["2:05 pm", "1 hr 5 min", "A +2"],
    ],
    [
      "the created time when never recorded; one label has no count",
      { createdAt: "2026-03-03T09:00:00Z", duration: 45, tags: [tag("A")] },
      ["9:00 am", "45 secs", "A"],
    ],
    [
      "no length for zero seconds",
      { recordingAt: "2026-03-03T00:30:00Z", duration: 0 },
      ["12:30 am"],
    ],
    ["nothing readable", { recordingAt: "soon", tags: null }, []],
  ])("%s", (_case, fields, parts) => {
    const zone = process.env.TZ;
    process.env.TZ = "UTC";
    try {
      expect(rowDetails(row(fields))).toEqual(parts);
    } finally {
      process.env.TZ = zone;
    }
  });
});
