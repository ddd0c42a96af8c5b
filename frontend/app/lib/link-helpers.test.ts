import { describe, expect, it } from "vitest";
import { classNames, type ClassValue } from "./class-names";
import { normalizeLinkHref } from "./normalize-link-href";

describe("normalizeLinkHref", () => {
  it.each<[string | null | undefined, string]>([
    ["", ""],
    [null, ""],
    [undefined, ""],
    ["  murvel.app  ", "https://murvel.app"],
    ["murvel.app/docs?q=1", "https://murvel.app/docs?q=1"],
    ["http://example.com", "http://example.com"],
    ["HTTPS://Example.com/A", "HTTPS://Example.com/A"],
    ["  MAILTO:Team@Murvel.app ", "MAILTO:Team@Murvel.app"],
    ["tel:+441234", "tel:+441234"],
    ["#section", "#section"],
    ["javascript:alert(1)", "https://javascript:alert(1)"],
    ["ftp://files.example", "https://ftp://files.example"],
  ])("%j gives %j", (input, expected) => {
    expect(normalizeLinkHref(input)).toBe(expected);
  });
});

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
