import { describe, expect, it } from "vitest";
import type { Recording } from "../../../shared/types/recording";
import { filterRecordingsLocally } from "./filter-recordings-locally";

const recordings: Recording[] = [
  { id: "1", title: "Q3 planning", hasSummarization: false },
  { id: "2", title: "Standup", hasSummarization: true, summarization: { summary: "Budget PLAN" } },
  { id: "3", title: "Retro", hasSummarization: true, summarization: { summary: 42 } },
  { id: "4", hasSummarization: false },
];

describe("filterRecordingsLocally", () => {
  it.each([
    ["  Plan  ", ["1", "2"]],
    ["", ["1", "2", "3", "4"]],
    ["   ", ["1", "2", "3", "4"]],
    ["42", []],
    ["(", []],
    ["retro", ["3"]],
  ])("%j matches %j", (query, ids) => {
    expect(filterRecordingsLocally(recordings, query).map((r) => r.id)).toEqual(ids);
  });
});
