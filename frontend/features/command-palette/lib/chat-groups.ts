import type { AskSession } from "../../ask";

export type ChatGroupKey = "today" | "last7" | "last30" | "thisYear" | "older";

export interface ChatGroup {
  key: ChatGroupKey;
  heading: string;
  chats: AskSession[];
}

const HEADINGS: Record<ChatGroupKey, string> = {
  today: "Today",
  last7: "Last 7 Days",
  last30: "Last 30 Days",
  thisYear: "This Year",
  older: "Older",
};

const DAY_MS = 86_400_000;

/** The chat's time: its last message, else its last update, else its creation; 0 when none reads. */
export function chatTime(chat: AskSession): number {
  const text = chat.lastMessageAt || chat.updatedAt || chat.createdAt;
  const ms = text ? Date.parse(text) : NaN;
  return Number.isNaN(ms) ? 0 : ms;
}

export function chatMatches(chat: AskSession, text: string): boolean {
  const needle = text.trim().toLowerCase();
  if (needle === "") return true;
  return `${chat.title ?? ""} ${chat.lastMessagePreview ?? ""}`.toLowerCase().includes(needle);
}

/** The chats newest first under their age's heading; empty groups are left out. */
export function groupChats(chats: readonly AskSession[], text: string, now: Date): ChatGroup[] {
  const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime();
  const yearStart = new Date(now.getFullYear(), 0, 1).getTime();
  const keyOf = (time: number): ChatGroupKey => {
    if (time === 0) return "older";
    if (time >= midnight) return "today";
    if (time >= midnight - 7 * DAY_MS) return "last7";
    if (time >= midnight - 30 * DAY_MS) return "last30";
    if (time >= yearStart) return "thisYear";
    return "older";
  };
  const groups = new Map<ChatGroupKey, AskSession[]>(
    (Object.keys(HEADINGS) as ChatGroupKey[]).map((key) => [key, []]),
  );
  const sorted = chats
    .filter((chat) => chatMatches(chat, text))
    .sort((a, b) => chatTime(b) - chatTime(a));
  for (const chat of sorted) groups.get(keyOf(chatTime(chat)))!.push(chat);
  return [...groups]
    .filter(([, list]) => list.length > 0)
    .map(([key, list]) => ({ key, heading: HEADINGS[key], chats: list }));
}

/** The time a chat row shows: hours today, a day this year, a date before. */
export function chatRowTime(chat: AskSession, now: Date): string {
  const time = chatTime(chat);
  if (time === 0) return "";
  const date = new Date(time);
  if (date.toDateString() === now.toDateString()) {
    return date.toLocaleTimeString(undefined, { hour: "numeric", minute: "2-digit" });
  }
  if (date.getFullYear() === now.getFullYear()) {
    return date.toLocaleDateString(undefined, { month: "short", day: "numeric" });
  }
  return date.toLocaleDateString(undefined, { month: "short", day: "numeric", year: "numeric" });
}
