const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** A summary's Markdown: itself when a text, else its markdown, else its content, else "". */
export function summaryText(summary: unknown): string {
  if (typeof summary === "string") return summary;
  if (isObject(summary)) {
    if (typeof summary.markdown === "string") return summary.markdown;
    if (typeof summary.content === "string") return summary.content;
  }
  return "";
}
