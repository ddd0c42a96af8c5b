import { describe, expect, it } from "vitest";
import { findSpeakerAtOffset, buildSpeakerAliasList } from "../../../shared/recording-content";
import type { Speaker } from "../api/transcript-edit-api";
import { assignDialogRows } from "./assign-dialog-rows";
import { managerGroups } from "./manager-groups";
import { defaultFinalSpeaker, mergeListOrder, mergeRequest } from "./merge-steps";
import {
  buildSpeakerDisplayMap,
  fallbackSpeakerName,
  isNamedSpeaker,
  isPlaceholderSpeakerName,
  type TranscriptSpeaker,
} from "./speaker-records";

const speaker = (speakerId: string, name: string | null, label = speakerId): TranscriptSpeaker => ({
  speakerId,
  label,
  name,
  source: "seed",
  segmentCount: 1,
});
const library = (speakerId: string, name: string | null, recordingIds = ["r9"]): Speaker => ({
  speakerId,
  name,
  recordingIds,
});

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

describe("the assign dialog's rows", () => {
  const speakers = [speaker("s1", "Ana"), speaker("SPEAKER_02", null), speaker("s3", "bo")];
  const lib = [
    library("l1", "Ana"),
    library("s3", "Robert"),
    library("l2", "Cleo"),
    library("l3", "Dan", []),
    library("l4", null),
  ];

  it.each([
    ["", ["Ana", "bo"], ["Cleo"], null],
    ["an", ["Ana"], [], "an"],
    ["ANA", ["Ana"], [], null],
    ["Cleo", [], ["Cleo"], null],
    ["speaker_02", [], [], "speaker_02"],
    ["  Zed ", [], [], "Zed"],
  ])("search %j lists %j, recently used %j, offers %j", (search, shown, recent, assignAs) => {
    const rows = assignDialogRows(search, speakers, lib);
    expect(rows.inRecording.map((s) => s.name)).toEqual(shown);
    expect(rows.recentlyUsed.map((s) => s.name)).toEqual(recent);
    expect(rows.assignAs).toBe(assignAs);
  });
});

describe("merge steps", () => {
  const given = [speaker("u", null, "SPEAKER_09"), speaker("b", "Bo"), speaker("a", "ana")];

  it("lists named speakers first, then the others, each by name", () => {
    expect(mergeListOrder(given).map((s) => s.speakerId)).toEqual(["a", "b", "u"]);
  });

  it.each([
    [["u", "b"], "b"],
    [["b", "a"], "b"],
    [["u"], "u"],
  ])("selected %j makes %s the final speaker", (selected, final) => {
    expect(defaultFinalSpeaker(given, new Set(selected))).toBe(final);
  });

  it("merges the others into the final speaker, and nothing without another", () => {
    expect(mergeRequest("b", new Set(["u", "b", "a"]))).toEqual({
      targetId: "b",
      sourceIds: ["u", "a"],
    });
    expect(mergeRequest("b", new Set(["b"]))).toBeNull();
    expect(mergeRequest(null, new Set(["u", "b"]))).toBeNull();
  });
});

describe("the manager's groups", () => {
  const all: Speaker[] = [
    { speakerId: "t-old", name: "Ana", recordingIds: [], createdAt: "2024-01-01T00:00:00Z" },
    { speakerId: "t-new", name: "Bo", recordingIds: [], createdAt: "2024-03-01T00:00:00Z" },
    { speakerId: "abcdef123", name: null, recordingIds: [], createdAt: "2024-02-01T00:00:00Z" },
  ];

  it("splits tagged and untagged newest first, colours counting on across both", () => {
    const groups = managerGroups(all, "", true);
    expect(groups.tagged.map((r) => [r.name, r.color])).toEqual([
      ["Bo", "#EC8D07"],
      ["Ana", "#007AFF"],
    ]);
    expect(groups.untagged.map((r) => [r.name, r.color])).toEqual([["Speaker abcdef", "#7700FF"]]);
  });

  it.each([
    ["ABCD", true, [], ["Speaker abcdef"], false],
    ["abcd", false, [], [], true],
    ["o", false, ["Bo"], [], false],
  ])("search %j with untagged shown=%s", (search, showUntagged, tagged, untagged, noMatch) => {
    const groups = managerGroups(all, search, showUntagged);
    expect(groups.tagged.map((r) => r.name)).toEqual(tagged);
    expect(groups.untagged.map((r) => r.name)).toEqual(untagged);
    expect(groups.noMatch).toBe(noMatch);
  });
});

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
