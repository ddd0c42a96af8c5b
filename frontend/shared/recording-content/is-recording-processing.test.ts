import { describe, expect, it } from "vitest";
import { isRecordingProcessing } from "./is-recording-processing";

const done = (summary: unknown = "Notes") => ({ processingStatus: "completed", summary });
const completedTranscript = { processingStatus: "completed" };

describe("isRecordingProcessing", () => {
  it.each([
    ["nothing", undefined, false],
    ["an empty document", {}, false],
    ["a finished transcript without any version yet", { transcription: completedTranscript }, true],
    [
      "the same, tagged highlights",
      { transcription: completedTranscript, tags: [{ name: "Highlights" }] },
      false,
    ],
    [
      "a version with content while another is pending",
      { summarizations: { a: done(), b: { processingStatus: "PENDING" } } },
      true,
    ],
    ["one finished version", { summarizations: { a: done() } }, false],
    [
      "a finished version whose v2 summary is empty (v2 wins over the old field)",
      { summarizations: { a: { ...done("old"), v2: { summary: "" } } } },
      false,
    ],
    [
      "a finished version with an object summary",
      { summarizations: { a: done({ markdown: "# Hi" }) } },
      false,
    ],
    [
      "a version without content while the metadata says summarising",
      { summarizations: { a: done("") }, metadata: { isProcessingSummarization: true } },
      true,
    ],
    [
      "a transcript in progress (any case)",
      { transcription: { processingStatus: "Processing" } },
      true,
    ],
    [
      "a transcript in progress by the metadata, on a highlights recording",
      { metadata: { isProcessingTranscription: true }, tags: [{ name: "highlights" }] },
      false,
    ],
    [
      "the transcript's own status wins over the metadata's",
      {
        transcription: completedTranscript,
        metadata: { transcriptionStatus: "processing" },
        summarizations: { a: done() },
      },
      false,
    ],
    ["a failed transcript", { transcription: { processingStatus: "failed" } }, false],
  ])("%s", (_name, details, expected) => {
    expect(isRecordingProcessing(details as never)).toBe(expected);
  });
});
