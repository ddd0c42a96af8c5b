import { describe, expect, it } from "vitest";
import { normalizeSummaryLanguage } from "./summary-language";

const languages = [
  { code: "en-US", name: "English (United States)" },
  { code: "fr", name: "French" },
  { code: "de", name: "Deutsch" },
];

describe("normalizeSummaryLanguage", () => {
  it.each([
    ["English (US)", "en"],
    ["FR", "fr"],
    [" deutsch ", "de"],
    ["en-us", "en-US"],
    ["Klingon", "en"],
    ["", "en"],
    [undefined, "en"],
  ])("%s gives %s", (input, expected) => {
    expect(normalizeSummaryLanguage(input, languages)).toBe(expected);
  });

  it("gives en for an unknown language even when another language is listed first", () => {
    expect(normalizeSummaryLanguage("Klingon", [{ code: "fr", name: "French" }])).toBe("en");
  });
});
