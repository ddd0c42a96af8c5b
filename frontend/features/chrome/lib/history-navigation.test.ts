import { describe, expect, it } from "vitest";
import {
  historyButtons,
  nextHighestIndex,
  readHistoryIndex,
  type NavigationKind,
} from "./history-navigation";

describe("back and forward", () => {
  // Each row: the navigations from the first entry (position 0), then the buttons' state.
  it.each<[string, Array<[NavigationKind, number]>, boolean, boolean]>([
    ["the first page: neither", [], false, false],
    ["after a push: back only", [["PUSH", 1]], true, false],
    [
      "after going back: both",
      [
        ["PUSH", 1],
        ["PUSH", 2],
        ["POP", 1],
      ],
      true,
      true,
    ],
    [
      "back to the start: forward only",
      [
        ["PUSH", 1],
        ["POP", 0],
      ],
      false,
      true,
    ],
    [
      "forward again to the newest: back only",
      [
        ["PUSH", 1],
        ["POP", 0],
        ["POP", 1],
      ],
      true,
      false,
    ],
    [
      "a push after going back drops the way forward",
      [
        ["PUSH", 1],
        ["PUSH", 2],
        ["POP", 0],
        ["PUSH", 1],
      ],
      true,
      false,
    ],
    [
      "a replace keeps the way forward",
      [
        ["PUSH", 1],
        ["PUSH", 2],
        ["POP", 1],
        ["REPLACE", 1],
      ],
      true,
      true,
    ],
  ])("%s", (_case, navigations, back, forward) => {
    let highest = 0;
    let index = 0;
    for (const [kind, to] of navigations) {
      index = to;
      highest = nextHighestIndex(highest, index, kind);
    }
    expect(historyButtons(index, highest, 10)).toEqual({ canGoBack: back, canGoForward: forward });
  });

  it.each([
    [1, false],
    [2, true],
  ])("without a position, %i entries: back %s, forward never", (length, back) => {
    expect(historyButtons(undefined, 5, length)).toEqual({ canGoBack: back, canGoForward: false });
  });

  it.each<[unknown, number | undefined]>([
    [{ usr: null, key: "k", idx: 3 }, 3],
    [{ idx: "3" }, undefined],
    [null, undefined],
    ["idx", undefined],
  ])("reads the position from %j", (state, index) => {
    expect(readHistoryIndex(state)).toBe(index);
  });
});
