import { describe, expect, it } from "vitest";
import { defaultRecordingTitle, importedFileTitle, newId } from "./recording-names";

describe("recording names", () => {
  it.each([
    [new Date(2026, 8, 1, 9, 5), "Conversation on Sept 1st at 09:05"],
    [new Date(2026, 0, 2, 0, 0), "Conversation on Jan 2nd at 00:00"],
    [new Date(2026, 4, 3, 23, 59), "Conversation on May 3rd at 23:59"],
    [new Date(2026, 10, 11, 12, 7), "Conversation on Nov 11th at 12:07"],
    [new Date(2026, 10, 12, 12, 7), "Conversation on Nov 12th at 12:07"],
    [new Date(2026, 10, 13, 12, 7), "Conversation on Nov 13th at 12:07"],
    [new Date(2026, 11, 21, 8, 0), "Conversation on Dec 21st at 08:00"],
    [new Date(2026, 11, 22, 8, 0), "Conversation on Dec 22nd at 08:00"],
    [new Date(2026, 11, 23, 8, 0), "Conversation on Dec 23rd at 08:00"],
  ])("titles %s as %s", (date, title) => {
    expect(defaultRecordingTitle(date)).toBe(title);
  });

  it.each([
    ["team_sync-notes.v2.m4a", "Imported: Team Sync Notes V2"],
    ["My recording.mp3", "My Recording"],
    ["IMPORTED call.wav", "Imported Call"],
    ["  lots   of   space .ogg", "Imported: Lots Of Space"],
    ["no-extension", "Imported: No Extension"],
    ["folder.v1/file", "Imported: Folder V1/file"],
    ["éclair_ÉTÉ.wav", "Imported: Éclair Été"],
  ])("titles the imported file %j as %j", (name, title) => {
    expect(importedFileTitle(name)).toBe(title);
  });

  it("makes version-4 ids", () => {
    expect(newId()).toMatch(
      /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
    );
    expect(newId()).not.toBe(newId());
  });
});
