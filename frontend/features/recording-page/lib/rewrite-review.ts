// The summary rewrite under review. A review belongs to the recording and the summary version
// it was made from: applying it writes there, and a change of recording drops it.

export type RewritePhase = "idle" | "generating" | "reviewing";

export interface RewriteReview {
  phase: RewritePhase;
  prompt: string;
  markdown: string;
  view: "before" | "after";
  recordingId: string | null;
  summarizationId: string | null;
}

export type RewriteReviewAction =
  | { type: "generating"; prompt: string; recordingId: string; summarizationId: string | null }
  | { type: "completed"; prompt: string; markdown: string; recordingId: string }
  | { type: "ended" }
  | { type: "view"; view: "before" | "after" }
  | { type: "closed" };

export const IDLE_REVIEW: RewriteReview = {
  phase: "idle",
  prompt: "",
  markdown: "",
  view: "after",
  recordingId: null,
  summarizationId: null,
};

export function rewriteReviewReducer(
  state: RewriteReview,
  action: RewriteReviewAction,
): RewriteReview {
  switch (action.type) {
    case "generating":
      return {
        ...IDLE_REVIEW,
        phase: "generating",
        prompt: action.prompt,
        recordingId: action.recordingId,
        summarizationId: action.summarizationId,
      };
    case "completed":
      // A result for another recording, or with nothing in it, is never reviewed.
      if (state.phase !== "generating" || action.recordingId !== state.recordingId) return state;
      if (action.markdown.trim() === "") return IDLE_REVIEW;
      return { ...state, phase: "reviewing", markdown: action.markdown, view: "after" };
    case "view":
      return state.phase === "reviewing" ? { ...state, view: action.view } : state;
    case "ended":
    case "closed":
      return IDLE_REVIEW;
  }
}

/** The review as seen on `recordingId`'s page: another recording's review is none. */
export function reviewFor(state: RewriteReview, recordingId: string): RewriteReview {
  return state.recordingId === recordingId ? state : IDLE_REVIEW;
}
