import { describe, expect, it } from "vitest";
import { buildSpeakerAliasList, findSpeakerAtOffset } from "./speaker-aliases";

describe("speaker aliases in a summary's text", () => {
  const aliases = buildSpeakerAliasList([
    { speakerId: "ana", aliases: ["Ana", " Ana Lima "] },
    { speakerId: "bo", aliases: ["Bo", "Ana"] },
  ]);

  it.each([
    ["Ana Lima said", 6, "ana"],
    ["Bo.", 2, "bo"],
    ["Bob agreed", 1, null],
    ["Kabo said", 3, null],
    ["Hi Bo", 3, "bo"],
    ["Hi Bo", 2, null],
    ["Bo_x", 1, null],
  ])("%j at %i is %j", (text, offset, id) => {
    expect(findSpeakerAtOffset(text, offset, aliases)).toBe(id);
  });
});
