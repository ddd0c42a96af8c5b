import { describe, expect, it } from "vitest";
import type { Recording } from "../types/recording";
import { recordingFromRow, recordingToRow, type RecordingRow } from "./recording-row";

const emptyRow: RecordingRow = {
  id: "r1",
  title: null,
  description: null,
  recording_at: null,
  created_at: null,
  duration: null,
  folder_data: null,
  gradient_data: null,
  summarization_data: null,
  has_summarization: null,
  updated_at: 1,
};

describe("recordingFromRow", () => {
  it.each<[string, Partial<RecordingRow>, Recording]>([
    [
      "null columns leave their fields out",
      {},
      { id: "r1", folder: null, gradientData: null, summarization: null, hasSummarization: false },
    ],
    [
      "filled columns",
      {
        title: "Standup",
        description: "",
        recording_at: "2024-05-01T10:00:00Z",
        created_at: "2024-05-01T11:00:00Z",
        duration: 0,
        folder_data: '{"id":"f","name":"Team"}',
        gradient_data: '{"colors":["#fff"]}',
        summarization_data: '{"summary":"done"}',
        has_summarization: 1,
      },
      {
        id: "r1",
        title: "Standup",
        description: "",
        recordingAt: "2024-05-01T10:00:00Z",
        createdAt: "2024-05-01T11:00:00Z",
        duration: 0,
        folder: { id: "f", name: "Team" },
        gradientData: { colors: ["#fff"] },
        summarization: { summary: "done" },
        hasSummarization: true,
      },
    ],
    [
      "empty or broken JSON reads as null",
      { folder_data: "", gradient_data: "{oops", summarization_data: "[1," },
      { id: "r1", folder: null, gradientData: null, summarization: null, hasSummarization: false },
    ],
    [
      "only 1 means a summary exists",
      { has_summarization: 2 },
      { id: "r1", folder: null, gradientData: null, summarization: null, hasSummarization: false },
    ],
  ])("%s", (_, columns, expected) => {
    expect(recordingFromRow({ ...emptyRow, ...columns })).toStrictEqual(expected);
  });
});

describe("recordingToRow", () => {
  const circular: Record<string, unknown> = {};
  circular.self = circular;

  it.each<[string, Recording, Partial<RecordingRow>]>([
    [
      "absent fields are written as null",
      { id: "r1", hasSummarization: false },
      { has_summarization: 0 },
    ],
    [
      "objects as JSON text, an unserialisable one as null",
      {
        id: "r1",
        title: "T",
        duration: 42,
        folder: circular,
        gradientData: { a: 1 },
        summarization: null,
        hasSummarization: true,
        tags: [{ id: "t", name: "not cached" }],
        speakerCount: 3,
      },
      { title: "T", duration: 42, gradient_data: '{"a":1}', has_summarization: 1 },
    ],
  ])("%s", (_, recording, columns) => {
    expect(recordingToRow(recording, 1)).toStrictEqual({
      ...emptyRow,
      has_summarization: 0,
      ...columns,
    });
  });

  it("reads back what it wrote, apart from the fields that are not cached", () => {
    const recording: Recording = {
      id: "r9",
      title: "Weekly",
      description: "Notes",
      recordingAt: "2024-01-01T00:00:00Z",
      createdAt: "2024-01-01T00:05:00Z",
      duration: 1800,
      folder: { id: "f" },
      gradientData: { stops: [0, 1] },
      summarization: { v2: { summary: "x" } },
      hasSummarization: true,
      tags: [],
      speakerCount: 2,
      calendarEventId: "c",
    };
    const cached: Recording = { ...recording };
    delete cached.tags;
    delete cached.speakerCount;
    delete cached.calendarEventId;
    expect(recordingFromRow(recordingToRow(recording, 5))).toStrictEqual(cached);
  });
});
