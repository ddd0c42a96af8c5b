import { SafeMarkdown } from "../../summaries";
import type { RecordingChatMessage } from "../hooks/useSharedRecordingChat";

function TypingIndicator() {
  return (
    <span className="inline-flex gap-1 py-2" aria-label="Murvel is typing" role="status">
      {[0, 150, 300].map((delay) => (
        <span
          key={delay}
          className="size-1.5 animate-bounce rounded-full bg-neutral-400"
          style={{ animationDelay: `${delay}ms` }}
        />
      ))}
    </span>
  );
}

export function ChatMessageBubble({ message }: { message: RecordingChatMessage }) {
  if (message.role === "user") {
    return (
      <div className="flex justify-end" data-chat-role="user">
        <p className="max-w-[80%] rounded-2xl bg-neutral-100 px-4 py-2 text-sm whitespace-pre-line text-neutral-900">
          {message.content}
        </p>
      </div>
    );
  }
  return (
    <div className="flex flex-col gap-1" data-chat-role="assistant">
      {message.isStreaming && message.content === "" ? (
        <TypingIndicator />
      ) : message.content === "" ? (
        <p className="text-sm text-neutral-500">...</p>
      ) : (
        // Answers are model text: drawn through the sanitiser, pictures as their alt text.
        <SafeMarkdown
          markdown={message.content}
          allowRemoteImages={false}
          className="text-sm text-neutral-800"
        />
      )}
      {message.error && (
        <p className="rounded-md bg-red-50 px-2 py-1 text-xs text-red-700">{message.error}</p>
      )}
    </div>
  );
}
