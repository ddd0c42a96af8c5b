// What the chat offers to ask next: the opening questions, then follow-ups to the last answer.

export const RECORDING_CHAT_SUGGESTIONS = [
  "What were the key decisions made?",
  "Summarize the action items",
  "What topics were discussed?",
];

const FOLLOW_UPS: { words: string[]; questions: [string, string] }[] = [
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

const GENERAL = [
  "Can you elaborate on that?",
  "What are the implications?",
  "Are there any concerns?",
];

export function chatSuggestions(
  messages: { role: string; content: string }[],
  fromServer: string[] = [],
): string[] {
  if (messages.length === 0) {
    return fromServer.length > 0 ? fromServer : RECORDING_CHAT_SUGGESTIONS;
  }
  const answer = [...messages].reverse().find((m) => m.role === "assistant");
  if (!answer || answer.content === "") return RECORDING_CHAT_SUGGESTIONS;
  const lowered = answer.content.toLowerCase();
  const matched = FOLLOW_UPS.filter((group) => group.words.some((w) => lowered.includes(w)));
  const offered = matched.length > 0 ? matched.flatMap((group) => group.questions) : GENERAL;
  return offered.slice(0, 3);
}
