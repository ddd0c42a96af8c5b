import { describe, expect, it } from "vitest";
import { speaker } from "./test-helpers";
import { defaultFinalSpeaker, mergeListOrder, mergeRequest } from "./merge-steps";

describe("merge steps", () => {
  const given = [speaker("u", null, "SPEAKER_09"), speaker("b", "Bo"), speaker("a", "ana")];

  it("lists named speakers first, then the others, each by name", () => {
    expect(mergeListOrder(given).map((s) => s.speakerId)).toEqual(["a", "b", "u"]);
  });

  it.each([
    [["u", "b"], "b"],
    [["b", "a"], "b"],
    [["u"], "u"],
  ])("selected %j makes %s the final speaker", (selected, final) => {
    expect(defaultFinalSpeaker(given, new Set(selected))).toBe(final);
  });

  it("merges the others into the final speaker, and nothing without another", () => {
    expect(mergeRequest("b", new Set(["u", "b", "a"]))).toEqual({
      targetId: "b",
      sourceIds: ["u", "a"],
    });
    expect(mergeRequest("b", new Set(["b"]))).toBeNull();
    expect(mergeRequest(null, new Set(["u", "b"]))).toBeNull();
  });
});
