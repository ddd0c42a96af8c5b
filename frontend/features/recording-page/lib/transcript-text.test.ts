import { describe, expect, it } from "vitest";
import type { TranscriptLine } from "../../summaries";
import {
  copyAllText,
  copySelectedText,
  editOutcome,
  splitAtCaret,
  splitAtSelection,
} from "./transcript-text";

const segments: TranscriptLine[] = [
  { id: "a", text: " Hello there ", speakerLabel: "SPEAKER_00", start: 65, rawIndex: 0 },
  { id: "b", text: "Second", speaker: "Guest", rawIndex: 2 },
  { id: "c", text: "Third", start: 3.4, rawIndex: 3 },
];
const names = new Map([["SPEAKER_00", "Ana"]]);

describe("copying", () => {
  it("copies all with speaker and start, separated by blank lines", () => {
    expect(copyAllText(segments, names)).toBe(
      "Ana • 1:05\nHello there\n\nGuest\nSecond\n\nSpeaker • 0:03\nThird",
    );
  });

  it.each([
    [{ includeSpeaker: true, includeTimestamps: false }, "Ana\nHello there\n\nSpeaker\nThird"],
    [{ includeSpeaker: false, includeTimestamps: true }, "1:05\nHello there\n\n0:03\nThird"],
    [{ includeSpeaker: false, includeTimestamps: false }, "Hello there\n\nThird"],
  ])("copies the selected positions in order with %j", (options, text) => {
    expect(copySelectedText(segments, new Set([3, 0, 1]), names, options)).toBe(text);
  });
});

describe("splitting", () => {
  it.each([
    [
      "one two",
      3,
      [
        ["one", "S"],
        ["two", "S"],
      ],
    ],
    ["one two", 0, null],
    ["one two", 7, null],
    [
      "one two",
      4,
      [
        ["one", "S"],
        ["two", "S"],
      ],
    ],
    ["  ", 1, null],
  ])("%j at the caret %i", (text, caret, parts) => {
    expect(splitAtCaret(text, caret, "S")?.map((p) => [p.text, p.speaker]) ?? null).toEqual(parts);
  });

  it.each([
    [
      "one two three",
      4,
      7,
      [
        ["one", "S"],
        ["two", "UNKNOWN"],
        ["three", "S"],
      ],
    ],
    [
      "one two",
      0,
      3,
      [
        ["one", "UNKNOWN"],
        ["two", "S"],
      ],
    ],
    [
      "one two",
      4,
      7,
      [
        ["one", "S"],
        ["two", "UNKNOWN"],
      ],
    ],
    ["one two", 0, 7, null],
    ["one  ", 3, 5, null],
  ])("%j around the selection %i-%i", (text, start, end, parts) => {
    expect(
      splitAtSelection(text, start, end, "S")?.map((p) => [p.text, p.speaker]) ?? null,
    ).toEqual(parts);
  });
});

describe("leaving an edited segment", () => {
  it.each([
    ["   ", "old", { kind: "blank" }],
    ["  old  ", "old ", { kind: "unchanged" }],
    [" new ", "old", { kind: "save", text: "new" }],
  ])("%j after %j", (edited, before, outcome) => {
    expect(editOutcome(edited, before)).toEqual(outcome);
  });
});
