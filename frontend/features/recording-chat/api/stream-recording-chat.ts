// A question about one recording, answered as server-sent events on the signed-in stream.
import { API_BASE_URL } from "../../../shared/config";
import { firebaseIdentity } from "../../../shared/identity/firebase-identity";
import { readSseBody, STREAMING_INTERRUPTED, streamTransport } from "../../ask";
import { recordingChatHandler } from "../lib/chat-stream-events";
import type { RecordingChatStreamCallbacks } from "../types";

export const RECORDING_CHAT_STREAM_PATH = "/api/v1/chat/message/stream";
export const DEFAULT_CHAT_LANGUAGE = "English (US)";

export interface RecordingChatStreamDependencies {
  baseUrl: string;
  fetch: (url: string, init: RequestInit) => Promise<Response>;
  /** The signed-in user's ID token, or null when nobody is signed in. */
  idToken: () => Promise<string | null>;
}

export interface StreamRecordingChatArgs {
  recordingId: string;
  message: string;
  sessionId?: string | null;
  language?: string;
  /** Asked and answered, never stored (summary rewrites). */
  ephemeral?: boolean;
  signal?: AbortSignal;
  callbacks: RecordingChatStreamCallbacks;
}

/** The failure of a request the server refused: its `error` text, else the status. */
export async function refusedStreamError(response: Response): Promise<Error> {
  const body = (await response.json().catch(() => ({}))) as unknown;
  const error =
    typeof body === "object" && body !== null ? (body as Record<string, unknown>).error : null;
  return new Error(
    typeof error === "string" && error !== ""
      ? error
      : `Streaming request failed: ${response.status}`,
  );
}

/**
 * Resolves when the stream has ended, reporting through the callbacks. Failures before the
 * body are only thrown; a failure while reading reaches onError and is thrown too; an abort
 * while reading ends quietly.
 */
export async function streamRecordingChatMessageWith(
  deps: RecordingChatStreamDependencies,
  {
    recordingId,
    message,
    sessionId,
    language,
    ephemeral,
    signal,
    callbacks,
  }: StreamRecordingChatArgs,
): Promise<void> {
  const trimmed = message.trim();
  if (!trimmed) throw new Error("Message cannot be empty");
  const token = await deps.idToken().catch(() => null);
  if (!token) throw new Error("You must be signed in to chat about this recording");

  const response = await deps.fetch(`${deps.baseUrl}${RECORDING_CHAT_STREAM_PATH}`, {
    method: "POST",
    headers: {
      Authorization: `Bearer ${token}`,
      "Content-Type": "application/json",
      Accept: "text/event-stream",
    },
    body: JSON.stringify({
      recordingId,
      message: trimmed,
      sessionId,
      language: language ?? DEFAULT_CHAT_LANGUAGE,
      ...(ephemeral ? { ephemeral: true } : {}),
    }),
    signal,
  });
  if (!response.ok || !response.body) throw await refusedStreamError(response);

  let outcome;
  try {
    outcome = await readSseBody(response.body, "global", recordingChatHandler(callbacks), signal);
  } catch (error) {
    const failure = error instanceof Error ? error : new Error(STREAMING_INTERRUPTED);
    callbacks.onError({ message: failure.message || STREAMING_INTERRUPTED });
    throw failure;
  }
  if (outcome === "ended") callbacks.onCompleted({ messageId: undefined });
}

/** The signed-in stream with the app's backend and identity. */
export function streamRecordingChatMessage(args: StreamRecordingChatArgs): Promise<void> {
  return streamRecordingChatMessageWith(
    {
      baseUrl: API_BASE_URL,
      fetch: streamTransport,
      idToken: async () =>
        firebaseIdentity.currentUser() ? firebaseIdentity.getIdToken(false) : null,
    },
    args,
  );
}
