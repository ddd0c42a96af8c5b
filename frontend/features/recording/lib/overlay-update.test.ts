import { describe, expect, it } from "vitest";
import { toStateUpdate } from "./overlay-update";

describe("the state pushed to the overlay", () => {
  it("is whole seconds and the four fields of each segment", () => {
    const segment = {
      id: "s1",
      source: "output",
      speaker: "Speaker 2",
      text: "hi",
      timestamp: 5,
      createdAt: 6,
      isFinal: true,
    } as const;
    expect(toStateUpdate("paused", 1999, [segment])).toEqual({
      status: "paused",
      duration: 1,
      segments: [{ id: "s1", source: "output", speaker: "Speaker 2", text: "hi" }],
    });
  });
});
