import type { RecordingChatMessage } from "../types";

const at = new Date("2026-03-01T10:00:00Z");

/** A chat message in session "s", its id made from its role and text unless given. */
export const msg = (role: "user" | "assistant", content: string, id = `${role}-${content}`) =>
  ({ id, sessionId: "s", role, content, createdAt: at, updatedAt: at }) as RecordingChatMessage;
export const q = (content: string) => msg("user", content);
export const a = (content: string) => msg("assistant", content);
