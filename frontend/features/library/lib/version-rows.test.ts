import { describe, expect, it } from "vitest";
import { versionRows } from "./version-rows";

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
