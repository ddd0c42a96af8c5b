import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { Summarization, SummaryMetadata } from "../lib/summary-versions";
import { useSummaryVersions } from "./useSummaryVersions";

const completed = (
  id: string,
  updatedAt: string,
  extra: Partial<Summarization> = {},
): Summarization => ({
  summarizationId: id,
  processingStatus: "completed",
  updatedAt,
  summary: `Summary ${id}`,
  ...extra,
});
const transcriptDone = {
  processingStatus: "completed",
  transcription: { segments: [{ text: "hi" }] },
};

interface Case {
  name: string;
  versions: Summarization[];
  metadata?: SummaryMetadata;
  transcription?: Record<string, unknown>;
  expected: {
    id: string | null;
    summary: string;
    actions: string;
    mindMap: string;
    order?: string[];
  };
}

const CASES: Case[] = [
  {
    name: "a version still processing wins over a newer completed one",
    versions: [
      completed("A", "2024-03-02T00:00:00Z"),
      { summarizationId: "B", processingStatus: "Processing", createdAt: "2024-03-01T00:00:00Z" },
    ],
    expected: {
      id: "B",
      summary: "processing",
      actions: "processing",
      mindMap: "processing",
      order: ["A", "B"],
    },
  },
  {
    name: "all failed without content: the newest, in error",
    versions: [
      { summarizationId: "old", processingStatus: "failed", updatedAt: "2024-01-01T00:00:00Z" },
      { summarizationId: "new", processingStatus: "failed", updatedAt: "2024-02-01T00:00:00Z" },
    ],
    expected: {
      id: "new",
      summary: "error",
      actions: "error",
      mindMap: "empty",
      order: ["new", "old"],
    },
  },
  {
    name: "no versions while the transcript is done: everything is on its way",
    versions: [],
    transcription: transcriptDone,
    expected: { id: null, summary: "processing", actions: "processing", mindMap: "processing" },
  },
  {
    name: "no versions and no transcript: empty",
    versions: [],
    expected: { id: null, summary: "empty", actions: "empty", mindMap: "empty" },
  },
  {
    name: "a completed summary without action items is empty there",
    versions: [completed("A", "2024-03-02T00:00:00Z", { actionItems: [] })],
    expected: { id: "A", summary: "ready", actions: "empty", mindMap: "empty" },
  },
  {
    name: "v2 content, action items and a mind map are read first",
    versions: [
      completed("A", "bad date", {
        summary: undefined,
        v2: { summary: { markdown: "# Hi" }, actionItems: ["Call"], flowMindMap: {} },
        v2MindMapStatus: { status: "" },
        contextMindMapStatus: { status: "failed" },
      }),
    ],
    expected: { id: "A", summary: "ready", actions: "ready", mindMap: "ready" },
  },
  {
    name: "a version without content and without a status counts as processing",
    versions: [{ summarizationId: "A" }],
    expected: { id: "A", summary: "processing", actions: "processing", mindMap: "processing" },
  },
  {
    name: "failed mind map status without a map is an error",
    versions: [
      completed("A", "2024-03-02T00:00:00Z", { speakerMindMapStatus: { status: "FAILED" } }),
    ],
    expected: { id: "A", summary: "ready", actions: "empty", mindMap: "error" },
  },
];

const toMap = (versions: Summarization[]) =>
  Object.fromEntries(versions.map((v) => [v.summarizationId as string, v]));

describe("useSummaryVersions", () => {
  it.each(CASES)("$name", ({ versions, metadata, transcription, expected }) => {
    const { result } = renderHook(() =>
      useSummaryVersions("rec", toMap(versions), metadata, transcription),
    );
    expect(result.current.selectedSummarizationId).toBe(expected.id);
    expect(result.current.currentSummarization?.summarizationId ?? null).toBe(expected.id);
    expect([
      result.current.summaryState,
      result.current.actionItemsState,
      result.current.mindMapState,
    ]).toEqual([expected.summary, expected.actions, expected.mindMap]);
    if (expected.order)
      expect(result.current.allSummarizations.map((v) => v.summarizationId)).toEqual(
        expected.order,
      );
  });

  it("keeps the shown version when newer ones arrive and resets on another recording", () => {
    const first = toMap([completed("A", "2024-03-01T00:00:00Z")]);
    const { result, rerender } = renderHook(
      ({ id, map }) => useSummaryVersions(id, map, undefined, undefined),
      { initialProps: { id: "rec-1", map: first } },
    );
    expect(result.current.selectedSummarizationId).toBe("A");

    const withNewer = toMap([
      completed("A", "2024-03-01T00:00:00Z"),
      completed("B", "2024-03-05T00:00:00Z"),
    ]);
    rerender({ id: "rec-1", map: withNewer });
    expect(result.current.selectedSummarizationId).toBe("A");

    act(() => result.current.setSelectedSummarizationId("B"));
    expect(result.current.summaryContent).toBe("Summary B");

    rerender({ id: "rec-2", map: toMap([completed("C", "2024-03-01T00:00:00Z")]) });
    expect(result.current.selectedSummarizationId).toBe("C");
    expect(result.current.summaryBlocks).toEqual([{ type: "paragraph", text: "Summary C" }]);
  });

  it("shows nothing for a selected id that no version has", () => {
    const { result } = renderHook(() =>
      useSummaryVersions(
        "rec",
        toMap([completed("A", "2024-03-01T00:00:00Z")]),
        undefined,
        undefined,
      ),
    );
    act(() => result.current.setSelectedSummarizationId("gone"));
    expect(result.current.currentSummarization).toBeUndefined();
  });
});
