import { describe, expect, it } from "vitest";
import { settingsSectionFromPath, viewFromPath } from "./main-view";

describe("viewFromPath", () => {
  it.each([
    ["/app", "home"],
    ["/app/", "home"],
    ["/app/ask", "ask"],
    ["/app/ask/c/s-1", "ask"],
    ["/app/asking", "home"],
    ["/app/tasks", "tasks"],
    ["/app/settings", "settings"],
    ["/app/settings/speakers", "settings"],
    ["/app/settingsx", "home"],
    ["/app/recordings/r1", "home"],
  ])("%s → %s", (path, view) => {
    expect(viewFromPath(path)).toBe(view);
  });

  it.each([
    ["/app/settings", null],
    ["/app/settings/speakers", "speakers"],
    ["/app/settings/team/x", "team"],
  ])("settings section of %s is %s", (path, section) => {
    expect(settingsSectionFromPath(path)).toBe(section);
  });
});
