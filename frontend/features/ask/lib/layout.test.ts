import { describe, expect, it } from "vitest";
import { routeSessionId } from "./ask-route";
import { greetingText } from "./greeting";
import { isNarrow, layoutModeFor, sidePanelWidth } from "./layout";
import { rowTops, visibleRange } from "./virtual-rows";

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

  it.each([
    ["/app/ask", null],
    ["/app/ask/c/ask-120", "ask-120"],
    ["/app/ask/c/a%2Fb", "a/b"],
    ["/app/ask/c/ask-1/more", undefined],
    ["/app/tasks", undefined],
  ])("path %s names chat %s", (path, id) => expect(routeSessionId(path)).toBe(id));

  it.each([
    ["Hi, {Name}", null, "Hi"],
    ["Ready, {Name}?", "  ", "Ready?"],
    ["Ready, {Name}?", "Ana Lima", "Ready, Ana?"],
  ])("greets %s with %j as %s", (template, name, text) =>
    expect(greetingText(template, name)).toBe(text),
  );
});

describe("the virtual message list", () => {
  it("counts unmeasured rows 160 px and sums measured ones without overlap", () => {
    expect(rowTops([undefined, undefined])).toEqual({ tops: [0, 160], total: 320 });
    expect(rowTops([40, undefined, 10])).toEqual({ tops: [0, 40, 200], total: 210 });
  });

  it.each([
    [0, 100, 0, [0, 2]],
    [1_000, 100, 0, [9, 12]],
    [1_000, 100, 400, [5, 16]],
    [9_990, 100, 0, [99, 100]],
  ])("at scroll %i with view %i and overscan %i draws rows %j", (top, view, overscan, range) => {
    const { tops, total } = rowTops(Array.from({ length: 100 }, () => 100));
    expect(visibleRange(tops, total, top, view, overscan)).toEqual(range);
  });
});
