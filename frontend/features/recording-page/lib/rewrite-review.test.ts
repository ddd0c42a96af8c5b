import { describe, expect, it } from "vitest";
import {
  IDLE_REVIEW,
  reviewFor,
  rewriteReviewReducer,
  type RewriteReview,
  type RewriteReviewAction,
} from "./rewrite-review";

const start: RewriteReviewAction = {
  type: "generating",
  prompt: "Rewrite my notes into detailed notes",
  recordingId: "rec-1",
  summarizationId: "sum-1",
};
const run = (...actions: RewriteReviewAction[]) =>
  actions.reduce<RewriteReview>(rewriteReviewReducer, IDLE_REVIEW);

describe("the rewrite review", () => {
  it.each<[string, RewriteReviewAction[], Partial<RewriteReview>]>([
    [
      "a text",
      [start, { type: "completed", prompt: "p", markdown: "# Detailed", recordingId: "rec-1" }],
      { phase: "reviewing", markdown: "# Detailed", view: "after", summarizationId: "sum-1" },
    ],
    [
      "a blank text",
      [start, { type: "completed", prompt: "p", markdown: " \n", recordingId: "rec-1" }],
      IDLE_REVIEW,
    ],
    ["a failure, drop or Stop", [start, { type: "ended" }], IDLE_REVIEW],
    [
      "another recording's text",
      [start, { type: "completed", prompt: "p", markdown: "# Other", recordingId: "rec-2" }],
      { phase: "generating", markdown: "" },
    ],
    [
      "a text after the rewrite ended",
      [
        start,
        { type: "ended" },
        { type: "completed", prompt: "p", markdown: "# Late", recordingId: "rec-1" },
      ],
      IDLE_REVIEW,
    ],
    [
      "before, then cancel",
      [
        start,
        { type: "completed", prompt: "p", markdown: "# D", recordingId: "rec-1" },
        { type: "view", view: "before" },
        { type: "closed" },
      ],
      IDLE_REVIEW,
    ],
  ])("ends %s where it should", (_case, actions, expected) => {
    expect(run(...actions)).toMatchObject(expected);
  });

  it("is none on another recording's page, so Apply cannot write it there", () => {
    const reviewing = run(start, {
      type: "completed",
      prompt: "p",
      markdown: "# D",
      recordingId: "rec-1",
    });
    expect(reviewFor(reviewing, "rec-1").phase).toBe("reviewing");
    expect(reviewFor(reviewing, "rec-2")).toBe(IDLE_REVIEW);
  });
});
