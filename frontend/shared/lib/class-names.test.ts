import { describe, expect, it } from "vitest";
import { classNames, type ClassValue } from "./class-names";

describe("classNames", () => {
  it.each<[ClassValue[], string]>([
    [["btn", false, { a: true, b: false }], "btn a"],
    [["a", 0, 1, "", null, undefined], "a 0 1"],
    [[["x", ["y", { z: 1 }]], "w"], "x y z w"],
    [[{ on: "yes", off: "" }], "on"],
    [[], ""],
  ])("%j gives %j", (values, expected) => {
    expect(classNames(...values)).toBe(expected);
  });
});
