import { describe, expect, it } from "vitest";
import { isRailEntryActive, RAIL_ENTRIES } from "./rail-entries";

const activeOn = (pathname: string) =>
  RAIL_ENTRIES.filter(({ path }) => isRailEntryActive(pathname, path)).map(({ label }) => label);

describe("the recording rail's current entry", () => {
  it.each([
    ["/app/recordings/r1", ["Home"]],
    ["/app", ["Home"]],
    ["/app/ask/c/s1", ["Ask Murvel"]],
    ["/app/tasks", ["Actions"]],
    ["/app/settings/speakers", ["Settings"]],
    // A look-alike prefix is another place.
    ["/app/asking", []],
    ["/app/recordings", []],
  ])("%s marks %j", (pathname, labels) => {
    expect(activeOn(pathname)).toEqual(labels);
  });
});
