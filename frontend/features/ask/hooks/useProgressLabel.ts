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
  const [label, setLabel] = useState(() => pick(FIRST_PHRASES));
  useEffect(() => {
    const latest = latestInvocation(invocations ?? []);
    if (!latest) {
      setLabel(pick(FIRST_PHRASES));
      return;
    }
    setLabel(invocationLabel(latest) || pick(FIRST_PHRASES));
    const timer = setTimeout(() => setLabel(pick(LATER_PHRASES)), LATER_PHRASE_AFTER_MS);
    return () => clearTimeout(timer);
  }, [invocations]);
  return label;
}
