// The chat's records as the server sends them, read defensively: every field may be missing.
import type { RecordingChatMessage, RecordingChatSession } from "../types";

type Loose = Record<string, unknown>;

const text = (value: unknown) => (typeof value === "string" ? value : undefined);

function dateOf(value: unknown): Date {
  if (typeof value === "string" || typeof value === "number") {
    const date = new Date(value);
    if (!Number.isNaN(date.getTime())) return date;
  }
  return new Date();
}

export function readChatSession(raw: unknown, recordingId: string): RecordingChatSession | null {
  if (typeof raw !== "object" || raw === null) return null;
  const session = raw as Loose;
  const id = text(session.id);
  if (!id) return null;
  return {
    id,
    userId: text(session.userId) ?? "",
    recordingId: text(session.recordingId) ?? recordingId,
    title: text(session.title) ?? null,
    lastMessageAt: dateOf(session.lastMessageAt),
    createdAt: dateOf(session.createdAt),
    updatedAt: dateOf(session.updatedAt),
  };
}

export function readChatMessage(raw: unknown): RecordingChatMessage | null {
  if (typeof raw !== "object" || raw === null) return null;
  const message = raw as Loose;
  const role = message.role === "user" || message.role === "assistant" ? message.role : null;
  if (!role) return null;
  const error = text(message.error);
  return {
    id: text(message.id) ?? `${role}-${Date.now()}`,
    sessionId: text(message.sessionId) ?? "",
    role,
    content: text(message.content) ?? "",
    ...(error ? { error } : {}),
    createdAt: dateOf(message.createdAt),
    updatedAt: dateOf(message.updatedAt),
  };
}
