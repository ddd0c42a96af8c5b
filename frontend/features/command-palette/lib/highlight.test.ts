import { describe, expect, it } from "vitest";
import { moveHighlight } from "./highlight";

describe("arrow keys over a list", () => {
  it.each<[number, number, "ArrowDown" | "ArrowUp", number]>([
    [-1, 5, "ArrowUp", 4],
    [-1, 5, "ArrowDown", 0],
    [0, 5, "ArrowUp", 4],
    [4, 5, "ArrowDown", 0],
    [2, 5, "ArrowDown", 3],
    [2, 5, "ArrowUp", 1],
    [0, 0, "ArrowDown", -1],
    // A list that shrank under the highlight.
    [7, 3, "ArrowUp", 2],
  ])("from %i of %i, %s goes to %i", (from, count, key, to) => {
    expect(moveHighlight(from, count, key)).toBe(to);
  });
});
