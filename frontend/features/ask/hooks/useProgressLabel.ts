import { useEffect, useState } from "react";
import {
  FIRST_PHRASES,
  invocationLabel,
  LATER_PHRASE_AFTER_MS,
  LATER_PHRASES,
  latestInvocation,
  pick,
} from "../lib/progress-label";
import type { AskToolInvocation } from "../types";

/** The label of a streaming answer: the latest tool's, then a later phrase while it runs long. */
export function useProgressLabel(invocations: AskToolInvocation[] | undefined): string {
  const [state, setState] = useState(() => ({
    invocations,
    first: pick(FIRST_PHRASES),
    later: null as string | null,
  }));
  // Every change of the invocations starts over: a new first phrase, no later one yet.
  if (state.invocations !== invocations) {
    setState({ invocations, first: pick(FIRST_PHRASES), later: null });
  }
  const latest = latestInvocation(invocations ?? []);
  useEffect(() => {
    if (!latest) return;
    const timer = setTimeout(
      () => setState((current) => ({ ...current, later: pick(LATER_PHRASES) })),
      LATER_PHRASE_AFTER_MS,
    );
    return () => clearTimeout(timer);
  }, [invocations, latest]);
  if (!latest) return state.first;
  return state.later ?? (invocationLabel(latest) || state.first);
}
