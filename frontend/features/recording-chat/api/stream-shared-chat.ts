// The chat about a shared recording: no sign-in, the earlier exchanges sent along each time.
import { API_BASE_URL } from "../../../shared/config";
import { readSseBody, STREAMING_INTERRUPTED, streamTransport } from "../../ask";
import type { RecordingChatStreamCallbacks } from "../types";

export const SHARED_CHAT_PATH = "/api/v1/chat/ephemeral/message/stream/shared";
/** A body that ended with nothing said and no verdict: the answer is closed as failed. */
export const UNFINISHED_REPLY = "Failed to finish this reply.";

export interface SharedChatArgs {
  recordingId: string;
  message: string;
  shareToken: string;
  history: { role: "user" | "assistant"; content: string }[];
  language?: string;
  signal?: AbortSignal;
  callbacks: RecordingChatStreamCallbacks;
}

export interface SharedChatDependencies {
  baseUrl: string;
  fetch: (url: string, init: RequestInit) => Promise<Response>;
}

const text = (value: unknown) => (typeof value === "string" ? value : undefined);

async function failureText(response: Response): Promise<string> {
  const body = (await response.json().catch(() => ({}))) as { error?: unknown };
  return text(body?.error) ?? `Streaming request failed: ${response.status}`;
}

export async function streamSharedRecordingChatMessageWith(
  deps: SharedChatDependencies,
  { recordingId, message, shareToken, history, language, signal, callbacks }: SharedChatArgs,
): Promise<void> {
  const trimmed = message.trim();
  if (!trimmed) throw new Error("Message cannot be empty");
  const response = await deps.fetch(`${deps.baseUrl}${SHARED_CHAT_PATH}`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({
      recordingId,
      message: trimmed,
      shareToken,
      history,
      language: language ?? "English (US)",
    }),
    signal,
  });
  if (!response.ok || !response.body) throw new Error(await failureText(response));

  let messageId: string | null = null;
  let received = "";
  const onPayload = (payload: unknown): boolean => {
    if (typeof payload !== "object" || payload === null) return false;
    const event = payload as Record<string, unknown>;
    switch (event.type) {
      case "message_id":
        messageId = text(event.messageId) ?? messageId;
        return false;
      case "chunk": {
        const content = text(event.content);
        if (content) {
          received += content;
          callbacks.onChunk(content);
        }
        return false;
      }
      case "completed":
        callbacks.onCompleted({ messageId });
        return true;
      case "error":
        callbacks.onError({
          message: text(event.error) ?? "Something went wrong",
          code: text(event.errorCode),
        });
        return true;
      default:
        return false;
    }
  };

  let outcome;
  try {
    outcome = await readSseBody(response.body, "shared", onPayload, signal);
  } catch (error) {
    const failure = error instanceof Error ? error : new Error(STREAMING_INTERRUPTED);
    callbacks.onError({ message: failure.message });
    throw failure;
  }
  if (outcome !== "ended") return;
  if (received !== "") callbacks.onCompleted({ messageId });
  else callbacks.onError({ message: UNFINISHED_REPLY });
}

export function streamSharedRecordingChatMessage(args: SharedChatArgs): Promise<void> {
  return streamSharedRecordingChatMessageWith(
    { baseUrl: API_BASE_URL, fetch: streamTransport },
    args,
  );
}
