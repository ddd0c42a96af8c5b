// Which questions the chat offers next: the server's openers, then follow-ups to the newest
// answer picked by what it talks about.
import type { RecordingChatMessage } from "../types";

export const RECORDING_CHAT_SUGGESTIONS = [
  "What were the key decisions made?",
  "Summarize the action items",
  "What topics were discussed?",
];

const FOLLOW_UPS: ReadonlyArray<{ words: string[]; questions: [string, string] }> = [
  {
    words: ["action", "task"],
    questions: ["What are the next steps?", "Who is responsible for these actions?"],
  },
  {
    words: ["decision", "agree"],
    questions: ["What was the rationale?", "Were alternatives considered?"],
  },
  {
    words: ["timeline", "deadline"],
    questions: ["What are the key milestones?", "Are there any dependencies?"],
  },
];

const GENERAL_FOLLOW_UPS = [
  "Can you elaborate on that?",
  "What are the implications?",
  "Are there any concerns?",
];

const SHOWN = 3;

export function followUpsFor(answer: string): string[] {
  const lower = answer.toLowerCase();
  const matched = FOLLOW_UPS.filter(({ words }) => words.some((w) => lower.includes(w))).flatMap(
    ({ questions }) => questions,
  );
  return (matched.length > 0 ? matched : GENERAL_FOLLOW_UPS).slice(0, SHOWN);
}

export function shownSuggestions(
  messages: readonly RecordingChatMessage[],
  serverSuggestions: readonly string[],
): string[] {
  if (messages.length === 0)
    return serverSuggestions.length > 0 ? [...serverSuggestions] : RECORDING_CHAT_SUGGESTIONS;
  const newestAnswer = [...messages].reverse().find((m) => m.role === "assistant");
  if (!newestAnswer?.content) return RECORDING_CHAT_SUGGESTIONS;
  return followUpsFor(newestAnswer.content);
}
