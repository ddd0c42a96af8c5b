import type { AskToolInvocation, AskToolResults } from "../types";

/** One call's started and finished reports become one entry; a result joins the results. */
export function mergeInvocation(
  current: AskToolResults | undefined,
  invocation: AskToolInvocation,
): AskToolResults {
  const invocations = [...(current?.invocations ?? [])];
  const at = invocations.findIndex((entry) => entry.toolId === invocation.toolId);
  if (at >= 0) invocations[at] = { ...invocations[at], ...invocation };
  else invocations.push(invocation);
  const results = [...(current?.results ?? [])];
  if ("result" in invocation && invocation.result !== undefined) results.push(invocation.result);
  return { invocations, results };
}
