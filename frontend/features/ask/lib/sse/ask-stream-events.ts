// The global chat's event table: what each payload of the answer stream means to the caller.
import {
  normalizeSourceRecordings,
  normalizeSourceSpeakers,
  normalizeSourceTags,
} from "../normalize";
import type { AskStreamCallbacks, AskToolInvocation } from "../../types";

const text = (value: unknown) => (typeof value === "string" ? value : undefined);
const number = (value: unknown) => (typeof value === "number" ? value : undefined);
const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/**
 * A handler for `readSseBody` that calls `callbacks` per event. Answers true for the terminal
 * events; `delivered` counts UTF-16 units handed to onChunk, for the "completed" catch-up.
 */
export function askStreamHandler(callbacks: AskStreamCallbacks) {
  let delivered = 0;
  return (payload: unknown): boolean => {
    if (!isObject(payload)) return false;
    switch (payload.type) {
      case "session": {
        const sessionId = text(payload.sessionId);
        if (sessionId) callbacks.onSessionLinked?.(sessionId);
        return false;
      }
      case "title_generated": {
        const sessionId = text(payload.sessionId);
        const title = text(payload.title);
        if (sessionId && title) callbacks.onTitleGenerated?.(sessionId, title);
        return false;
      }
      case "chunk": {
        const content = text(payload.content);
        if (content) {
          delivered += content.length;
          callbacks.onChunk(content);
        }
        return false;
      }
      case "sources":
        callbacks.onSources?.({
          sources: normalizeSourceRecordings(payload.sources),
          sourceTags: normalizeSourceTags(payload.sourceTags),
          sourceSpeakers: normalizeSourceSpeakers(payload.sourceSpeakers),
        });
        return false;
      case "tool_started":
        if (isObject(payload.invocation))
          callbacks.onToolStarted?.(payload.invocation as unknown as AskToolInvocation);
        return false;
      case "tool_finished":
        if (isObject(payload.invocation))
          callbacks.onToolFinished?.(payload.invocation as unknown as AskToolInvocation);
        return false;
      case "completed": {
        const fullText = text(payload.fullText);
        if (fullText && fullText.length > delivered) {
          const tail = fullText.slice(delivered);
          delivered = fullText.length;
          callbacks.onChunk(tail);
        }
        callbacks.onCompleted?.({ messageId: text(payload.messageId) });
        return true;
      }
      case "error":
        callbacks.onError?.({
          code: text(payload.errorCode),
          message: text(payload.error) ?? "Something went wrong",
          limit: number(payload.limit),
          currentUsage: number(payload.currentUsage),
        });
        return true;
      default:
        return false;
    }
  };
}
