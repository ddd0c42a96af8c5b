export const FEEDBACK_REASONS = [
  "Something important is missing",
  "Some details aren't accurate",
  "I need more (or less) detail",
  "I'd prefer a different summary format",
  "Other",
] as const;

export type FeedbackReason = (typeof FEEDBACK_REASONS)[number];

/** What the server is told about why a summary is rewritten; undefined when nothing was said. */
export function composeRegenerationReason(
  reason: FeedbackReason | null,
  details: string,
): string | undefined {
  const text = details.trim();
  if (text !== "" && (reason === null || reason === "Other")) return text;
  if (reason !== null && text !== "") return `${reason}\nDetails: ${text}`;
  return reason ?? undefined;
}
