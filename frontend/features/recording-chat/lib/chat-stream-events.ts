// What each payload of a recording chat's answer stream means. Unlike the global chat, a
// "completed" event's full text is not replayed: the chunks are the answer.
import type { RecordingChatStreamCallbacks } from "../types";

const text = (value: unknown) => (typeof value === "string" ? value : undefined);

/** A `readSseBody` handler; answers true for the events that end the stream. */
export function recordingChatHandler(callbacks: RecordingChatStreamCallbacks) {
  return (payload: unknown): boolean => {
    if (typeof payload !== "object" || payload === null) return false;
    const event = payload as Record<string, unknown>;
    switch (event.type) {
      case "chunk": {
        const content = text(event.content);
        if (content) callbacks.onChunk(content);
        return false;
      }
      case "completed":
        callbacks.onCompleted({ messageId: text(event.messageId) ?? null });
        return true;
      case "error": {
        const code = text(event.errorCode);
        callbacks.onError({
          message: text(event.error) || "Something went wrong",
          ...(code ? { code } : {}),
        });
        return true;
      }
      default:
        return false;
    }
  };
}
