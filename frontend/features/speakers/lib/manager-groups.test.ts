import { describe, expect, it } from "vitest";
import type { Speaker } from "../api/transcript-edit-api";
import { managerGroups } from "./manager-groups";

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
