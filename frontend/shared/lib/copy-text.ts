import { CLIPBOARD_UNAVAILABLE, writeText } from "@shell";

export type CopyOutcome = "copied" | "unavailable" | "failed";

/**
 * Copies through the shell's clipboard in the desktop app and the browser's elsewhere. Answers
 * instead of throwing, so each caller picks its own message; the text itself is never logged.
 */
export async function copyText(text: string): Promise<CopyOutcome> {
  try {
    await writeText(text);
    return "copied";
  } catch (error) {
    if (error === CLIPBOARD_UNAVAILABLE) return "unavailable";
    console.error("[Clipboard] Copy failed:", error instanceof Error ? error.message : error);
    return "failed";
  }
}
