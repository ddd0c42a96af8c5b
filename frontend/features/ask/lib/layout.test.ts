import { describe, expect, it } from "vitest";
import { isNarrow, layoutModeFor, sidePanelWidth } from "./layout";

describe("the Ask screen's layout", () => {
  it.each([
    [1280, "docked", false],
    [1279, "overlay", false],
    [900, "overlay", false],
    [899, "fullscreen", false],
    [640, "fullscreen", false],
    [639, "fullscreen", true],
  ])("at %i px: %s, narrow %s", (width, mode, narrow) => {
    expect(layoutModeFor(width)).toBe(mode);
    expect(isNarrow(width)).toBe(narrow);
  });

  it.each([
    [{ dockedSourcesShown: true, collapsed: true, narrow: false }, 420],
    [{ dockedSourcesShown: false, collapsed: true, narrow: false }, 56],
    [{ dockedSourcesShown: false, collapsed: false, narrow: true }, 56],
    [{ dockedSourcesShown: false, collapsed: false, narrow: false }, 224],
  ])("reports %j as %i", (state, width) => expect(sidePanelWidth(state)).toBe(width));
});
