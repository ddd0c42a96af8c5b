import { Check, Copy } from "lucide-react";
import { memo, useEffect, useState } from "react";
import { writeText } from "@shell";
import { toastError } from "../../../shared/lib/toasts";
import { CodeBlock } from "../../ask";
import { SafeMarkdown } from "../../summaries";
import type { RecordingChatMessage } from "../types";
import { TypingIndicator } from "./TypingIndicator";

const COPIED_MS = 1_500;

const renderCodeBlock = (block: { language: string | null; code: string }) => (
  <CodeBlock language={block.language} code={block.code} />
);

function CopyAnswer({ text }: { text: string }) {
  const [copied, setCopied] = useState(false);
  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), COPIED_MS);
    return () => clearTimeout(timer);
  }, [copied]);
  const copy = async () => {
    try {
      await writeText(text);
      setCopied(true);
    } catch {
      toastError("Unable to copy message");
    }
  };
  return (
    <button
      type="button"
      title={copied ? "Copied!" : "Copy"}
      aria-label={copied ? "Copied!" : "Copy"}
      onClick={() => void copy()}
      className="rounded p-1 text-neutral-500 hover:bg-neutral-100"
    >
      {copied ? <Check size={14} aria-hidden /> : <Copy size={14} aria-hidden />}
    </button>
  );
}

/** One message of the recording chat: a question, or an answer as it arrives. */
export const ChatMessageBubble = memo(function ChatMessageBubble({
  message,
}: {
  message: RecordingChatMessage;
}) {
  if (message.role === "user") {
    return (
      <div className="flex justify-end">
        <div className="max-w-[85%] rounded-2xl bg-neutral-100 px-4 py-2 text-sm whitespace-pre-wrap">
          {message.content}
        </div>
      </div>
    );
  }
  const waiting = message.isStreaming && message.content === "";
  return (
    <div className="flex flex-col gap-1" data-testid="chat-answer">
      {waiting ? (
        <TypingIndicator />
      ) : message.content === "" ? (
        <p className="text-sm text-neutral-500">...</p>
      ) : (
        <SafeMarkdown
          // SafeMarkdown prepares the math itself.
          markdown={message.content}
          allowRemoteImages={false}
          renderCodeBlock={renderCodeBlock}
          className="prose prose-sm max-w-none"
        />
      )}
      {!message.isStreaming && message.content !== "" && (
        <div className="flex gap-1">
          <CopyAnswer text={message.content} />
        </div>
      )}
      {message.error && (
        <p role="status" className="text-xs text-red-600">
          {message.error}
        </p>
      )}
    </div>
  );
});
