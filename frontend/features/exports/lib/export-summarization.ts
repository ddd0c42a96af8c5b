import { orderSummarizations, summaryContentOf, type Summarization } from "../../summaries";

const present = (value: unknown) => value !== undefined && value !== null && value !== "";

/**
 * The version an export takes: the newest finished one with a summary, else the newest, by
 * parsed time. A newer version still being written must not hide the finished summary.
 */
export function exportSummarization(
  summarizations: Record<string, Summarization> | null | undefined,
): Summarization | undefined {
  const ordered = orderSummarizations(summarizations);
  const finished = ordered.find(
    (version) =>
      String(version.processingStatus ?? "").toLowerCase() === "completed" &&
      present(summaryContentOf(version)),
  );
  return finished ?? ordered[0];
}
