import { describe, expect, it } from "vitest";
import {
  actionItemsScope,
  derivePageState,
  isDailyHighlights,
  showsContentShimmer,
  tabsFor,
  templateLabel,
  type PageStateInput,
} from "./page-state";

const NOW = Date.parse("2024-03-04T15:10:00Z");

const input = (fields: Partial<PageStateInput> = {}): PageStateInput => ({
  details: { recording: { id: "r1", createdAt: new Date(NOW - 120_000).toISOString() } },
  recordingId: "r1",
  autoTranscription: true,
  summaryState: "empty",
  actionItemsState: "empty",
  mindMapState: "empty",
  transcriptState: "empty",
  generationRequested: false,
  isInitialFetching: false,
  hasSummaryText: false,
  now: NOW,
  ...fields,
});

describe("daily highlights", () => {
  it.each([
    ["the recording type", "r1", { recording: { recordingType: "daily_highlights" } }, true],
    ["the id", "daily-highlights-2024-03-04", {}, true],
    ["a tag in any case", "r1", { tags: [{ name: "HighLights" }] }, true],
    ["none of them", "r1", { tags: [{ name: "Sales" }] }, false],
  ])("by %s", (_by, id, details, expected) => {
    expect(isDailyHighlights(id, details)).toBe(expected);
    expect(tabsFor(expected).map((t) => t.id)).toEqual(
      expected ? ["summary", "action"] : ["summary", "action", "mindmap", "transcription"],
    );
  });
});

describe("derivePageState", () => {
  it.each([
    ["created 2 minutes ago, nothing started", input(), true, true, false],
    ["created 181 s ago", input({ now: NOW + 61_000 }), false, false, false],
    ["automatic transcription off", input({ autoTranscription: false }), false, false, true],
    [
      "a transcript that failed",
      input({
        details: {
          recording: { createdAt: new Date(NOW).toISOString() },
          transcription: { processingStatus: "failed" },
        },
      }),
      false,
      false,
      false,
    ],
    [
      "a generation requested",
      input({ autoTranscription: false, generationRequested: true }),
      false,
      true,
      false,
    ],
    [
      "the first fetch running",
      input({ now: NOW + 61_000, isInitialFetching: true }),
      false,
      true,
      false,
    ],
    [
      "a transcript in progress",
      input({ now: NOW + 61_000, transcriptState: "processing" }),
      false,
      true,
      false,
    ],
    [
      "off, but a highlights recording",
      input({
        autoTranscription: false,
        details: { recording: {}, tags: [{ name: "highlights" }] },
      }),
      false,
      false,
      false,
    ],
    [
      "off, but with a summary",
      input({ autoTranscription: false, hasSummaryText: true }),
      false,
      false,
      false,
    ],
  ])("%s", (_case, state, awaiting, globalProcessing, transcriptionUnavailable) => {
    expect(derivePageState(state)).toEqual({
      awaiting,
      globalProcessing,
      transcriptionUnavailable,
    });
  });
});

describe("templateLabel", () => {
  const themes = [{ themeId: "meeting_note", title: "Meeting note" }];
  it.each([
    [{ templateName: "Board", themeName: "Theme", themeId: "auto_detect" }, "Board"],
    [{ themeName: "Theme", themeId: "auto_detect" }, "Theme"],
    [{ themeId: "auto_detect" }, "Auto"],
    [{ theme_id: "meeting_note" }, "Meeting note"],
    [{ themeId: "custom:42" }, "custom:42"],
    [{}, ""],
    [undefined, ""],
  ])("%j gives %j", (settings, expected) => {
    expect(templateLabel(settings, themes)).toBe(expected);
  });
});

describe("showsContentShimmer", () => {
  it.each([
    ["a rewrite being written, even over nothing", true, false, "empty", false, true],
    ["a requested generation over a summary", false, true, "ready", true, true],
    [
      "a requested generation with no summary yet (the placeholder shows)",
      false,
      true,
      "empty",
      false,
      false,
    ],
    ["a summary being rewritten by the server", false, false, "processing", true, true],
    ["the server at work with nothing to cover", false, false, "processing", false, false],
    ["a summary at rest", false, false, "ready", true, false],
  ] as const)(
    "%s: %s",
    (_case, rewriteGenerating, generationRequested, summaryState, hasSummaryText, shown) => {
      expect(
        showsContentShimmer({
          rewriteGenerating,
          generationRequested,
          summaryState,
          hasSummaryText,
        }),
      ).toBe(shown);
    },
  );
});

describe("actionItemsScope", () => {
  const day = (date: string) => ({
    dateRange: { start: `${date}T00:00:00.000Z`, end: `${date}T23:59:59.999Z` },
  });
  it.each([
    [
      "an ordinary recording keeps its own",
      false,
      { recordingAt: "2024-03-04T23:30:00Z" },
      { recordingId: "r1" },
    ],
    [
      "highlights take the UTC day of their time",
      true,
      { recordingAt: "2024-03-04T23:30:00-05:00" },
      day("2024-03-05"),
    ],
    [
      "a zone-less server time is UTC",
      true,
      { recordingAt: "2024-03-04 00:10:00" },
      day("2024-03-04"),
    ],
    [
      "without a recording time, the creation time",
      true,
      { createdAt: "2024-02-29T12:00:00Z" },
      day("2024-02-29"),
    ],
    [
      "an unreadable recording time falls to the creation time",
      true,
      { recordingAt: "soon", createdAt: "2024-01-01T05:00:00Z" },
      day("2024-01-01"),
    ],
    ["highlights with no time keep their own", true, {}, { recordingId: "r1" }],
  ])("%s", (_case, highlights, recording, scope) => {
    expect(actionItemsScope("r1", { recording }, highlights)).toEqual(scope);
  });
});
