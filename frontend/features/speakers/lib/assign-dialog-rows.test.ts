import { describe, expect, it } from "vitest";
import { library, speaker } from "./test-helpers";
import { assignDialogRows } from "./assign-dialog-rows";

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
