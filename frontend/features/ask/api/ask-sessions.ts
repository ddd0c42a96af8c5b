// The global chat's list, rename, delete, messages and feedback requests.
import { networkRequester } from "../../../shared/api/requester";
import { normalizeMessage, normalizeSession } from "../lib/normalize";
import type { AskMessage, AskSession, AskSessionPage } from "../types";

const segment = (value: string) => encodeURIComponent(value);

type Loose = Record<string, unknown> | null | undefined;

export const ASK_SESSIONS_PAGE_SIZE = 50;

export async function fetchAskSessions({
  limit = ASK_SESSIONS_PAGE_SIZE,
  offset = 0,
}: { limit?: number; offset?: number } = {}): Promise<AskSessionPage> {
  const { data } = await networkRequester.get<Loose>("/api/v1/global-chat/sessions", {
    query: { limit, offset },
  });
  return readSessionPage(data, offset);
}

export function readSessionPage(data: Loose, offset: number): AskSessionPage {
  const raw = Array.isArray(data?.sessions) ? (data.sessions as unknown[]) : [];
  const sessions = raw.map(normalizeSession).filter((s): s is AskSession => s !== null);
  const pagination = (typeof data?.pagination === "object" ? data.pagination : null) as Loose;
  return {
    sessions,
    pagination: {
      total: typeof pagination?.total === "number" ? pagination.total : sessions.length,
      hasMore: pagination?.hasMore === true,
      nextOffset: offset + sessions.length,
    },
  };
}

export async function deleteAskSession(sessionId: string): Promise<void> {
  await networkRequester.delete(`/api/v1/global-chat/session/${segment(sessionId)}`);
}

export async function renameAskSession(sessionId: string, title: string): Promise<void> {
  await networkRequester.post(`/api/v1/global-chat/session/${segment(sessionId)}/rename`, {
    body: { title },
  });
}

export async function fetchAskMessages(sessionId: string, limit = 200): Promise<AskMessage[]> {
  const { data } = await networkRequester.get<Loose>(
    `/api/v1/global-chat/session/${segment(sessionId)}/messages`,
    { query: { limit } },
  );
  const raw = Array.isArray(data?.messages) ? (data.messages as unknown[]) : [];
  return raw.map(normalizeMessage).filter((m): m is AskMessage => m !== null);
}

export type AskFeedbackType = "thumbs_up" | "thumbs_down" | "copy" | null;

export async function submitAskMessageFeedback({
  messageId,
  feedbackType,
  comment,
}: {
  messageId: string;
  feedbackType: AskFeedbackType;
  comment?: string;
}): Promise<void> {
  await networkRequester.post(`/api/v1/global-chat/message/${segment(messageId)}/feedback`, {
    body: { feedbackType, ...(comment ? { comment } : {}) },
  });
}

export function trackAskMessageSignal(args: {
  messageId: string;
  signal: "copy";
  comment?: string;
}): Promise<void> {
  return submitAskMessageFeedback({
    messageId: args.messageId,
    feedbackType: args.signal,
    comment: args.comment,
  });
}
