import { useCallback, useMemo, useReducer } from "react";
import { toastError } from "../../../shared/lib/toasts";
import type { RewriteEndReason } from "../../recording-chat";
import { IDLE_REVIEW, reviewFor, rewriteReviewReducer } from "../lib/rewrite-review";

export const REWRITE_FAILED = "Couldn't rewrite the summary";

/**
 * The rewrite review of the page showing `recordingId`; `summarizationId` is the version a new
 * rewrite is made from, and `save` writes a text into a given version.
 */
export function useRewriteReview(
  recordingId: string,
  summarizationId: string | null,
  save: (markdown: string, summarizationId: string) => Promise<void>,
) {
  const [state, dispatch] = useReducer(rewriteReviewReducer, IDLE_REVIEW);
  const review = reviewFor(state, recordingId);

  const onRewriteGenerating = useCallback(
    (prompt: string) => dispatch({ type: "generating", prompt, recordingId, summarizationId }),
    [recordingId, summarizationId],
  );
  const onRewriteComplete = useCallback(
    (prompt: string, markdown: string) =>
      dispatch({ type: "completed", prompt, markdown, recordingId }),
    [recordingId],
  );
  const onRewriteEnded = useCallback((_prompt: string, reason: RewriteEndReason) => {
    dispatch({ type: "ended" });
    if (reason !== "stopped") toastError(REWRITE_FAILED);
  }, []);

  const apply = useCallback(async () => {
    const { markdown, summarizationId: target } = review;
    dispatch({ type: "closed" });
    if (target && markdown.trim() !== "") await save(markdown, target);
  }, [review, save]);

  return useMemo(
    () => ({
      review,
      onRewriteGenerating,
      onRewriteComplete,
      onRewriteEnded,
      setView: (view: "before" | "after") => dispatch({ type: "view", view }),
      cancel: () => dispatch({ type: "closed" }),
      apply,
    }),
    [review, onRewriteGenerating, onRewriteComplete, onRewriteEnded, apply],
  );
}
