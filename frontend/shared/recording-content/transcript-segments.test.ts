import { describe, expect, it } from "vitest";
import { deepFreeze } from "../../testing/deep-freeze";
import { normalizeTranscriptSegments } from "./transcript-segments";

describe("normalizeTranscriptSegments", () => {
  it("keeps every field, falls back to originalText and keeps server positions", () => {
    const segments = deepFreeze({
      segments: [
        { originalText: "Hi", speaker: "SPEAKER_00" },
        { start: 1 },
        { text: "", originalText: "  " },
        { text: "Bye", id: "s9" },
        { text: "", originalText: "Yo" },
      ],
    });
    expect(normalizeTranscriptSegments(segments)).toEqual([
      { id: "segment-0", text: "Hi", originalText: "Hi", speaker: "SPEAKER_00", rawIndex: 0 },
      { id: "s9", text: "Bye", rawIndex: 3 },
      { id: "segment-4", text: "Yo", originalText: "Yo", rawIndex: 4 },
    ]);
    expect(normalizeTranscriptSegments("a\n\n b ")).toEqual([
      { id: "segment-0", text: "a" },
      { id: "segment-1", text: "b" },
    ]);
    expect(normalizeTranscriptSegments(42)).toEqual([]);
  });
});
