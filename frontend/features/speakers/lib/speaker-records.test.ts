import { describe, expect, it } from "vitest";
import { speaker } from "./test-helpers";
import {
  buildSpeakerDisplayMap,
  fallbackSpeakerName,
  isNamedSpeaker,
  isPlaceholderSpeakerName,
} from "./speaker-records";

describe("speaker names", () => {
  it.each([
    [undefined, true],
    ["  ", true],
    ["UNKNOWN", true],
    ["TAG_SPEAKER", true],
    ["SPEAKER_03", true],
    ["USER_SPEAKER_abc", true],
    ["Speaker 12", true],
    ["speaker a1B2c3", true],
    ["Speaker Anna", false],
    ["Speaker a1b2c", false],
    ["Ana", false],
  ])("placeholder(%j) is %s", (name, placeholder) => {
    expect(isPlaceholderSpeakerName(name)).toBe(placeholder);
  });

  it.each([
    [speaker("SPEAKER_01", null), false],
    [speaker("SPEAKER_01", "Speaker 1"), false],
    [speaker("x", "Speaker Anna"), true],
    [speaker("lib-dana", null), true],
  ])("named(%j) is %s", (entry, named) => expect(isNamedSpeaker(entry)).toBe(named));

  it.each([
    [null, "Speaker"],
    ["UNKNOWN", "Unknown"],
    ["TAG_SPEAKER", "Unknown"],
    ["USER_SPEAKER_9f", "New Speaker"],
    ["SPEAKER_07", "Speaker 7"],
    ["Guest", "Guest"],
  ])("fallback of %j is %s", (label, name) => expect(fallbackSpeakerName(label)).toBe(name));

  it("the display map names keys and differing labels, falling back where no one was named", () => {
    const map = buildSpeakerDisplayMap({
      "id-1": { label: "SPEAKER_00", speakerProfile: { name: "Ana" } },
      SPEAKER_02: { label: "SPEAKER_02", speakerProfile: null },
      broken: "not an entry",
    });
    expect([...map]).toEqual([
      ["id-1", "Ana"],
      ["SPEAKER_00", "Ana"],
      ["SPEAKER_02", "Speaker 2"],
    ]);
  });
});
