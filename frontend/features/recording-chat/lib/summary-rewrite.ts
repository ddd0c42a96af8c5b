// Summary rewrites travel as one-off chat requests. Their wording carries a fixed phrase, and
// that phrase is how a loaded chat tells the rewrite exchanges (stored by the server all the
// same) from the user's own questions.
import type { RecordingChatMessage } from "../types";

export const REWRITE_PHRASE = "Rewrite the summary directly";

const REWRITE_INSTRUCTION = `. ${REWRITE_PHRASE} — do not wrap it in a code block or code fence. Just output the rewritten text using the same markdown formatting as the original.`;

export interface SummaryRewritePreset {
  label: string;
  icon: "interview" | "detailed" | "rewrite";
  prompt: string;
}

export const SUMMARY_REWRITE_PRESETS: readonly SummaryRewritePreset[] = [
  { label: "Interview Spec", icon: "interview", prompt: "Rewrite my notes into an interview spec" },
  { label: "Detailed", icon: "detailed", prompt: "Rewrite my notes into detailed notes" },
  { label: "Rewrite", icon: "rewrite", prompt: "Rewrite my notes into meeting notes" },
];

/** The request text of a rewrite: the instruction alone, or wrapped around the summary. */
export function rewriteRequestMessage(instruction: string, summary?: string): string {
  if (summary === undefined) return instruction;
  return `Here is my current summary:\n\n${summary}\n\n${instruction}${REWRITE_INSTRUCTION}`;
}

/** The chat without its rewrite exchanges: each rewrite question and the answer right after it. */
export function withoutRewriteExchanges(
  messages: readonly RecordingChatMessage[],
): RecordingChatMessage[] {
  const kept: RecordingChatMessage[] = [];
  for (let i = 0; i < messages.length; i += 1) {
    const message = messages[i] as RecordingChatMessage;
    if (message.role === "user" && message.content.includes(REWRITE_PHRASE)) {
      if (messages[i + 1]?.role === "assistant") i += 1;
      continue;
    }
    kept.push(message);
  }
  return kept;
}
