import { describe, expect, it } from "vitest";
import { composeRegenerationReason, type FeedbackReason } from "./regeneration-reason";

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
