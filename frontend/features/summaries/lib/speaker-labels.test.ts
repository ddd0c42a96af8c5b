import { describe, expect, it } from "vitest";
import {
  applySpeakerNames,
  applySpeakerNamesDeep,
  applySpeakerNamesToSummary,
  buildSpeakerNameMap,
  exportSpeakerNames,
  listSpeakerAliases,
  speakerDisplayName,
} from "./speaker-labels";

function deepFreeze<T>(value: T): T {
  if (typeof value === "object" && value !== null) {
    Object.values(value).forEach(deepFreeze);
    Object.freeze(value);
  }
  return value;
}

const ana = deepFreeze({ SPEAKER_01: { label: "SPEAKER_01", speakerProfile: { name: "Ana" } } });

describe("applySpeakerNames", () => {
  it.each([
    ["bold label with colon", "**SPEAKER_01:** hi", ana, "**Ana:** hi"],
    ["spoken label in bold", "**Speaker 1:** hi", ana, "**Ana:** hi"],
    ["padded spoken label", "Speaker 01 agreed", ana, "Ana agreed"],
    ["no-break space", "Speaker\u00A01 and Speaker\u202F1", ana, "Ana and Ana"],
    [
      "Speaker 10 is another speaker",
      "Speaker 10 and SPEAKER_010",
      ana,
      "Speaker 10 and SPEAKER_010",
    ],
    ["case-sensitive", "speaker 1", ana, "speaker 1"],
    ["two-digit speaker", "Speaker 10 and SPEAKER_10", { SPEAKER_10: { name: "Bo" } }, "Bo and Bo"],
    [
      "dollar signs in a name stay literal",
      "Speaker 1:",
      { SPEAKER_01: { name: "Cash $& $1 $$" } },
      "Cash $& $1 $$:",
    ],
    [
      "regex metacharacters in a user key",
      "**USER_SPEAKER_a.b(1)+:** x USER_SPEAKER_aXb(1)+",
      { "USER_SPEAKER_a.b(1)+": { name: "Eve" } },
      "**Eve:** x USER_SPEAKER_aXb(1)+",
    ],
    [
      "a generic name replaces nothing",
      "Speaker 4 said",
      { SPEAKER_04: { name: "Speaker 4" } },
      "Speaker 4 said",
    ],
    [
      "a long name starting with Speaker counts",
      "Speaker 4 said",
      { SPEAKER_04: { name: "Speaker Representative" } },
      "Speaker Representative said",
    ],
  ])("%s", (_name, text, speakers, expected) => {
    expect(applySpeakerNames(text, deepFreeze(speakers))).toBe(expected);
  });

  it("maps a user speaker both by key and by its position", () => {
    const map = buildSpeakerNameMap({
      SPEAKER_00: { name: "Ana" },
      USER_SPEAKER_x: { name: "Bo" },
    });
    expect([...map]).toEqual([
      ["Speaker 0", "Ana"],
      ["Speaker 1", "Bo"],
      ["USER_SPEAKER_x", "Bo"],
    ]);
  });
});

describe("deep and summary application", () => {
  it("copies deeply, matches owners exactly and leaves the input alone", () => {
    const value = deepFreeze({
      items: [{ owner: "Speaker 1", title: "Speaker 1 sends notes" }, { owner: "SPEAKER_01" }],
    });
    expect(applySpeakerNamesDeep(value, ana)).toEqual({
      items: [{ owner: "Ana", title: "Ana sends notes" }, { owner: "SPEAKER_01" }],
    });
    expect(applySpeakerNamesDeep(value, {})).toBe(value);
  });

  it("renames the markdown and content of a summary object, keeping its shape", () => {
    const summary = deepFreeze({ markdown: "Speaker 1", content: "SPEAKER_01", tldr: "Speaker 1" });
    expect(applySpeakerNamesToSummary(summary, ana)).toEqual({
      markdown: "Ana",
      content: "Ana",
      tldr: "Speaker 1",
    });
    expect(applySpeakerNamesToSummary("Speaker 1", ana)).toBe("Ana");
    expect(applySpeakerNamesToSummary(null, ana)).toBeNull();
  });
});

describe("speaker lists", () => {
  it("lists aliases without duplicates, in map order", () => {
    expect(
      listSpeakerAliases(
        deepFreeze({
          SPEAKER_02: { label: " SPEAKER_02 ", name: "Ana" },
          USER_SPEAKER_q: { label: "Q" },
          bad: 3,
        }),
      ),
    ).toEqual([
      {
        speakerId: "SPEAKER_02",
        label: "SPEAKER_02",
        displayName: "Ana",
        aliases: ["Ana", "SPEAKER_02", "Speaker 2"],
      },
      {
        speakerId: "USER_SPEAKER_q",
        label: "Q",
        displayName: "Q",
        aliases: ["Q", "USER_SPEAKER_q"],
      },
    ]);
  });

  it("exports generic labels as names", () => {
    expect(
      exportSpeakerNames({
        SPEAKER_01: { label: "Speaker 1" },
        SPEAKER_02: {},
        X: { speakerProfile: { name: "Xi" } },
      }),
    ).toEqual({
      SPEAKER_01: "Speaker 1",
      "Speaker 1": "Speaker 1",
      X: "Xi",
    });
  });

  it.each([
    [{ speakerProfile: { name: " " }, name: "Ana" }, "Ana"],
    [{ name: "Speaker 12" }, undefined],
    [null, undefined],
  ])("speakerDisplayName(%j) = %j", (entry, name) => {
    expect(speakerDisplayName(entry)).toBe(name);
  });
});
