import type { AskSession } from "../types";

const timeOf = (text: string | null | undefined) => {
  const ms = text ? Date.parse(text) : NaN;
  return Number.isNaN(ms) ? 0 : ms;
};

/** The chat's place in the list: its newest message, else its last update, else its creation. */
export function sessionTime(session: AskSession): number {
  return timeOf(session.lastMessageAt || session.updatedAt || session.createdAt);
}

export function sortSessionsNewestFirst(sessions: AskSession[]): AskSession[] {
  return [...sessions].sort((a, b) => sessionTime(b) - sessionTime(a));
}
