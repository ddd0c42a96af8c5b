import { describe, expect, it } from "vitest";
import { pathSegment } from "./path-segment";

describe("pathSegment", () => {
  it.each([
    ["rec-1", "rec-1"],
    ["a/b", "a%2Fb"],
    ["a\\b", "a%5Cb"],
    ["a?b#c", "a%3Fb%23c"],
    ["...", "..."],
    ["50% off", "50%25%20off"],
    [42, "42"],
  ])("%j → %s", (value, expected) => {
    expect(pathSegment(value)).toBe(expected);
  });

  it("keeps the segment inside its route when resolved as a URL", () => {
    for (const hostile of ["../../admin", "x/../../y", "..\\..\\admin", "%2e%2e", "?x=1#y"]) {
      const url = new URL(`http://host/api/v1/tags/${pathSegment(hostile)}`);
      expect(url.pathname.split("/").slice(0, 4)).toEqual(["", "api", "v1", "tags"]);
      expect(url.pathname.split("/")).toHaveLength(5);
      expect(url.search).toBe("");
      expect(decodeURIComponent(url.pathname.split("/")[4]!)).toBe(hostile);
    }
  });

  it.each(["", ".", ".."])("refuses %j, which URL parsing would resolve away", (value) => {
    expect(() => pathSegment(value)).toThrow(`Not usable as a path segment: "${value}"`);
  });
});
