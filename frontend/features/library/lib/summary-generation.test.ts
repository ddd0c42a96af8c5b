import { describe, expect, it } from "vitest";
import { composeRegenerationReason, type FeedbackReason } from "./regeneration-reason";
import { normalizeSummaryLanguage } from "./summary-language";
import { versionRows } from "./version-rows";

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

describe("composeRegenerationReason", () => {
  it.each<[FeedbackReason | null, string, string | undefined]>([
    [
      "Some details aren't accurate",
      "dates wrong",
      "Some details aren't accurate\nDetails: dates wrong",
    ],
    ["Some details aren't accurate", "   ", "Some details aren't accurate"],
    ["Other", "  make it shorter ", "make it shorter"],
    [null, "only text", "only text"],
    [null, "", undefined],
  ])("%s with %j", (reason, text, expected) => {
    expect(composeRegenerationReason(reason, text)).toBe(expected);
  });
});

describe("versionRows", () => {
  const v = (id: string, updatedAt: string | undefined, fields: Record<string, unknown>) => ({
    summarizationId: id,
    updatedAt,
    ...fields,
  });

  it("numbers versions from the oldest, lists the newest first, and disables what cannot be shown", () => {
    const rows = versionRows(
      {
        b: v("b", "2024-03-02T10:00:00Z", { processingStatus: "completed", v2: { summary: "x" } }),
        a: v("a", "2024-03-01T10:00:00Z", { processingStatus: "completed", summary: "" }),
        c: v("c", "2024-03-03T10:00:00Z", { processingStatus: "processing" }),
      },
      "b",
    );
    expect(rows.map((r) => [r.id, r.number, r.label, r.current, r.disabled])).toEqual([
      ["c", 3, "Processing...", false, true],
      ["b", 2, expect.stringMatching(/^Mar 2, 2024, \d{1,2}:00 [AP]M$/), true, false],
      ["a", 1, "No summary", false, true],
    ]);
  });

  it("says when a finished version has no date", () => {
    const [row] = versionRows(
      { a: v("a", undefined, { processingStatus: "COMPLETED", summary: "x" }) },
      null,
    );
    expect(row?.label).toBe("Unknown date");
  });
});
