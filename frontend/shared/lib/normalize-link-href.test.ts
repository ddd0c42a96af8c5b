import { describe, expect, it } from "vitest";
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
