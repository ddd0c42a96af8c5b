// The shared chat's conversation in the browser's local storage. Anonymous viewers never sign
// out, so every write is bounded, and a link the server ended takes its conversations along.

import type { RecordingChatMessage } from "../types";

export const EPHEMERAL_CHAT_PREFIX = "murvel_ephemeral_chat_";
export const STORED_MESSAGES_MAX = 100;
export const STORED_BYTES_MAX = 256 * 1024;

export function chatHistoryKey(shareToken: string, recordingId: string): string | null {
  if (!shareToken || !recordingId) return null;
  return `${EPHEMERAL_CHAT_PREFIX}${shareToken}_${recordingId}`;
}

function revive(value: unknown): RecordingChatMessage | null {
  if (typeof value !== "object" || value === null) return null;
  const raw = value as Record<string, unknown>;
  if ((raw.role !== "user" && raw.role !== "assistant") || typeof raw.content !== "string") {
    return null;
  }
  const date = (field: unknown) => {
    const parsed = new Date(typeof field === "string" || typeof field === "number" ? field : "");
    return Number.isNaN(parsed.getTime()) ? new Date() : parsed;
  };
  return {
    id: typeof raw.id === "string" ? raw.id : `${raw.role}-${Date.now()}`,
    sessionId: typeof raw.sessionId === "string" ? raw.sessionId : "",
    role: raw.role,
    content: raw.content,
    ...(typeof raw.error === "string" ? { error: raw.error } : {}),
    createdAt: date(raw.createdAt),
    updatedAt: date(raw.updatedAt),
  };
}

export function readChatHistory(key: string | null, storage: Storage = localStorage) {
  if (!key) return [];
  try {
    const parsed = JSON.parse(storage.getItem(key) ?? "[]") as unknown;
    if (!Array.isArray(parsed)) return [];
    return parsed.map(revive).filter((m): m is RecordingChatMessage => m !== null);
  } catch {
    return [];
  }
}

const bytesOf = (text: string) => new TextEncoder().encode(text).length;

/**
 * The newest part of `messages` that fits both bounds. Whole exchanges go: a question leaves
 * with the answers after it, so no answer is kept without what it answered.
 */
export function boundedHistory(messages: readonly RecordingChatMessage[]): RecordingChatMessage[] {
  let kept = messages.filter((m) => !m.isStreaming);
  const dropFirstExchange = () => {
    let end = 1;
    while (end < kept.length && kept[end]!.role !== "user") end += 1;
    kept = kept.slice(end);
  };
  while (kept.length > 0 && kept[0]!.role !== "user") kept = kept.slice(1);
  while (kept.length > STORED_MESSAGES_MAX) dropFirstExchange();
  while (kept.length > 0 && bytesOf(JSON.stringify(kept)) > STORED_BYTES_MAX) dropFirstExchange();
  return kept;
}

export function writeChatHistory(
  key: string | null,
  messages: readonly RecordingChatMessage[],
  storage: Storage = localStorage,
): void {
  if (!key) return;
  try {
    const kept = boundedHistory(messages).map((m) => ({
      id: m.id,
      sessionId: m.sessionId,
      role: m.role,
      content: m.content,
      ...(m.error !== undefined ? { error: m.error } : {}),
      createdAt: m.createdAt.toISOString(),
      updatedAt: m.updatedAt.toISOString(),
    }));
    storage.setItem(key, JSON.stringify(kept));
  } catch {
    // A full or refused storage keeps the conversation for this page only.
  }
}

/**
 * The share token a conversation's key was written for. Tokens may hold "_" and recording ids
 * do not, so the token ends at the key's last "_": a token "abc" must not claim "abc_def"'s keys.
 */
function tokenOfKey(key: string): string | null {
  if (!key.startsWith(EPHEMERAL_CHAT_PREFIX)) return null;
  const rest = key.slice(EPHEMERAL_CHAT_PREFIX.length);
  const split = rest.lastIndexOf("_");
  return split > 0 && split < rest.length - 1 ? rest.slice(0, split) : null;
}

/** Removes every conversation kept under `shareToken`, whatever recording it was about. */
export function clearChatHistoriesOf(shareToken: string, storage: Storage = localStorage): void {
  if (!shareToken) return;
  try {
    const keys = Array.from({ length: storage.length }, (_, i) => storage.key(i)).filter(
      (key): key is string => key !== null && tokenOfKey(key) === shareToken,
    );
    keys.forEach((key) => storage.removeItem(key));
  } catch {
    // Storage that cannot be read holds nothing of ours either.
  }
}
