import { describe, expect, it } from "vitest";
import { malformed } from "./test-helpers.ts";
import { calculateTreeDepth } from "./tree-depth.ts";

describe("malformed maps", () => {
  it.each(malformed)("%s: the depth ends", (_name, nodes, depth) => {
    expect(calculateTreeDepth(nodes)).toBe(depth);
  });
});
