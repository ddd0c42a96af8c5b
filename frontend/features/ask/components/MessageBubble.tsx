import { Copy, ThumbsDown, ThumbsUp, UserRound } from "lucide-react";
import { memo, useMemo } from "react";
import { writeText } from "@shell";
import { SafeMarkdown } from "../../summaries";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import { trackAskMessageSignal } from "../api/ask-sessions";
import { useProgressLabel } from "../hooks/useProgressLabel";
import { answerSources, sourceCount, type AnswerSources } from "../lib/answer-sources";
import type { AskFeedback, AskMessage } from "../types";
import { CodeBlock } from "./CodeBlock";
import { SourcesButton } from "./SourcesButton";
import { hasToolDebug, ToolDebugView } from "./ToolDebugView";

export interface MessageHandlers {
  onCopyAssistant: (message: AskMessage) => void;
  onFeedback: (message: AskMessage, value: AskFeedback) => void;
  onSourcesToggle: (sources: AnswerSources) => void;
  onUserProfileUpdatedClick: () => void;
}

export function ThinkingIndicator({ label }: { label: string }) {
  return (
    <div className="animate-pulse text-sm text-neutral-500" data-testid="ask-progress-label">
      {label}
    </div>
  );
}

function Question({ message }: { message: AskMessage }) {
  const copy = async () => {
    try {
      await writeText(message.content);
      toastSuccess("Message copied");
      if (message.id)
        void trackAskMessageSignal({ messageId: message.id, signal: "copy" }).catch(
          () => undefined,
        );
    } catch {
      toastError("Unable to copy message");
    }
  };
  return (
    <div className="group flex justify-end">
      <button
        type="button"
        aria-label="Copy message"
        onClick={() => void copy()}
        className="mr-2 self-center opacity-0 group-hover:opacity-100"
      >
        <Copy size={14} />
      </button>
      <div className="max-w-[85%] rounded-2xl bg-neutral-100 px-4 py-2 whitespace-pre-wrap">
        {message.content}
      </div>
    </div>
  );
}

const renderCodeBlock = (block: { language: string | null; code: string }) => (
  <CodeBlock language={block.language} code={block.code} />
);

function Answer({
  message,
  rowKey,
  handlers,
  showToolDebug,
}: {
  message: AskMessage;
  rowKey: string;
  handlers: MessageHandlers;
  showToolDebug: boolean;
}) {
  const invocations = message.toolResults?.invocations;
  const label = useProgressLabel(invocations);
  const sources = useMemo(
    () => answerSources(message, rowKey),
    // Sources change only with the tool data, not with every chunk of text.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [message.toolResults, message.sourceRecordings, rowKey],
  );
  const profileUpdated = invocations?.some(
    (i) => i.toolName === "update_user_profile" && i.status === "completed",
  );
  const thumb = (value: "thumbs_up" | "thumbs_down") =>
    handlers.onFeedback(message, message.feedback === value ? null : value);
  return (
    <div className="text-neutral-900">
      {message.content === "" ? (
        message.isStreaming && <ThinkingIndicator label={label} />
      ) : (
        <>
          {profileUpdated && (
            <button
              type="button"
              aria-label="Open user profile settings"
              onClick={handlers.onUserProfileUpdatedClick}
              className="mb-2 flex items-center gap-1 text-xs text-neutral-600"
            >
              <UserRound size={12} /> User profile updated
            </button>
          )}
          <SafeMarkdown
            markdown={message.content}
            allowRemoteImages={false}
            renderCodeBlock={renderCodeBlock}
          />
        </>
      )}
      {message.content !== "" && !message.isStreaming && (
        <div
          className="mt-2 flex items-center gap-2 text-neutral-500"
          data-testid="ask-answer-actions"
        >
          <button
            type="button"
            aria-label="Copy response"
            onClick={() => handlers.onCopyAssistant(message)}
          >
            <Copy size={14} />
          </button>
          <button
            type="button"
            aria-label="Thumbs up"
            aria-pressed={message.feedback === "thumbs_up"}
            disabled={!message.id}
            onClick={() => thumb("thumbs_up")}
          >
            <ThumbsUp
              size={14}
              className={message.feedback === "thumbs_up" ? "fill-current" : ""}
            />
          </button>
          <button
            type="button"
            aria-label="Thumbs down"
            aria-pressed={message.feedback === "thumbs_down"}
            disabled={!message.id}
            onClick={() => thumb("thumbs_down")}
          >
            <ThumbsDown
              size={14}
              className={message.feedback === "thumbs_down" ? "fill-current" : ""}
            />
          </button>
          {sourceCount(sources) > 0 && (
            <SourcesButton sources={sources} onClick={() => handlers.onSourcesToggle(sources)} />
          )}
        </div>
      )}
      {showToolDebug && hasToolDebug(message) && <ToolDebugView message={message} />}
    </div>
  );
}

export const MessageBubble = memo(function MessageBubble({
  message,
  rowKey,
  handlers,
  showToolDebug,
}: {
  message: AskMessage;
  rowKey: string;
  handlers: MessageHandlers;
  showToolDebug: boolean;
}) {
  return (
    <div className="px-4 py-3">
      {message.role === "user" ? (
        <Question message={message} />
      ) : (
        <Answer
          message={message}
          rowKey={rowKey}
          handlers={handlers}
          showToolDebug={showToolDebug}
        />
      )}
      {message.error && (
        <div role="alert" className="mt-2 rounded-md bg-red-50 px-3 py-2 text-sm text-red-700">
          {message.error}
        </div>
      )}
    </div>
  );
});
