// The answer stream: one POST whose body arrives as server-sent events.
import { askStreamHandler, readSseBody, STREAMING_INTERRUPTED } from "../lib/sse";
import type { AskDateFilters, AskStreamCallbacks } from "../types";

export const ASK_STREAM_PATH = "/api/v1/global-chat/message/stream";
export const TEMPORARY_SESSION_PREFIX = "session-";

export interface AskStreamDependencies {
  baseUrl: string;
  /** A transport whose body arrives as it is sent (see stream-transport.ts). */
  fetch: (url: string, init: RequestInit) => Promise<Response>;
  /** The signed-in user's ID token, or null when nobody is signed in. */
  idToken: () => Promise<string | null>;
}

export interface StreamAskMessageArgs {
  message: string;
  sessionId?: string | null;
  filters?: AskDateFilters;
  signal?: AbortSignal;
  callbacks: AskStreamCallbacks;
}

export function askStreamBody(
  message: string,
  sessionId: string | null | undefined,
  filters?: AskDateFilters,
) {
  const hasFilters = Boolean(filters?.dateFrom || filters?.dateTo);
  return {
    message,
    ...(sessionId && !sessionId.startsWith(TEMPORARY_SESSION_PREFIX) ? { sessionId } : {}),
    language: "English (US)",
    ...(hasFilters ? { filters: { dateFrom: filters?.dateFrom, dateTo: filters?.dateTo } } : {}),
  };
}

/**
 * Resolves when the stream has ended, reporting through the callbacks. Failures before the
 * body are only thrown; a failure while reading reaches onError and is thrown too; an abort
 * while reading ends quietly.
 */
export async function streamAskMessageWith(
  deps: AskStreamDependencies,
  { message, sessionId, filters, signal, callbacks }: StreamAskMessageArgs,
): Promise<void> {
  const trimmed = message.trim();
  if (!trimmed) throw new Error("Message cannot be empty");
  const token = await deps.idToken().catch(() => null);
  if (!token) throw new Error("You must be signed in to chat with Murvel");

  const response = await deps.fetch(`${deps.baseUrl}${ASK_STREAM_PATH}`, {
    method: "POST",
    headers: {
      Authorization: `Bearer ${token}`,
      "Content-Type": "application/json",
      Accept: "text/event-stream",
    },
    body: JSON.stringify(askStreamBody(trimmed, sessionId, filters)),
    signal,
  });
  if (!response.ok || !response.body) {
    void response.body?.cancel().catch(() => undefined);
    throw new Error("Streaming request failed");
  }

  let outcome;
  try {
    outcome = await readSseBody(response.body, "global", askStreamHandler(callbacks), signal);
  } catch (error) {
    const failure = error instanceof Error ? error : new Error(STREAMING_INTERRUPTED);
    callbacks.onError?.(failure);
    throw failure;
  }
  if (outcome === "ended") callbacks.onCompleted?.({ messageId: undefined });
}
