import { describe, expect, it } from "vitest";
import { groupByDay } from "./day-groups";

const now = new Date(2026, 5, 3, 18, 0); // Wednesday 3 June 2026, local
const at = (day: number, hour: number) => new Date(2026, 5, day, hour).toISOString();

describe("day groups", () => {
  it("one group per run of days, newest first, labelled by the local day", () => {
    const groups = groupByDay(
      [
        { id: "y1", hasSummarization: false, recordingAt: at(2, 9) },
        { id: "t1", hasSummarization: false, recordingAt: at(3, 8) },
        { id: "t2", hasSummarization: false, recordingAt: at(3, 16) },
        { id: "old", hasSummarization: false, createdAt: at(1, 23) },
        { id: "y2", hasSummarization: false, recordingAt: at(2, 20) },
        { id: "t3", hasSummarization: false, recordingAt: at(3, 12) },
      ],
      now,
    );
    expect(groups.map((g) => [g.dayName, g.restOfDate, g.recordings.map((r) => r.id)])).toEqual([
      ["TODAY", "JUN 3", ["t2", "t3", "t1"]],
      ["TUESDAY", "JUN 2", ["y2", "y1"]],
      ["MONDAY", "JUN 1", ["old"]],
    ]);
  });

  it("recordings without a readable date close the list under one blank heading", () => {
    const groups = groupByDay(
      [
        { id: "none", hasSummarization: false },
        { id: "t1", hasSummarization: false, recordingAt: at(3, 8) },
        { id: "bad", hasSummarization: false, recordingAt: "not a date" },
      ],
      now,
    );
    expect(groups.map((g) => [g.dayName, g.recordings.map((r) => r.id)])).toEqual([
      ["TODAY", ["t1"]],
      ["", ["none", "bad"]],
    ]);
  });
});
