// A summary rewrite: one unsaved request beside the chat, its text gathered, not shown, and
// handed back once whole. Every rewrite ends exactly once: handed back with text, or ended.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { streamRecordingChatMessage } from "../api/stream-recording-chat";
import { rewriteRequestMessage } from "../lib/summary-rewrite";

export type RewriteEndReason = "failed" | "blank" | "stopped";

export interface SummaryRewriteHandlers {
  onRewriteGenerating?: (instruction: string) => void;
  onRewriteComplete?: (instruction: string, text: string) => void;
  /** The rewrite ended without a text; a panel going away counts as "stopped". */
  onRewriteEnded?: (instruction: string, reason: RewriteEndReason) => void;
}

export function useSummaryRewrite(handlers: SummaryRewriteHandlers) {
  const [instruction, setInstruction] = useState<string | null>(null);
  const running = useRef<{
    controller: AbortController;
    end: (reason: RewriteEndReason) => void;
  } | null>(null);
  const latest = useRef(handlers);
  useLayoutEffect(() => {
    latest.current = handlers;
  });

  const start = useCallback(async (recordingId: string, text: string, rewriteContext?: string) => {
    if (running.current) return;
    const controller = new AbortController();
    let settled = false;
    const end = (reason: RewriteEndReason) => {
      if (settled) return;
      settled = true;
      latest.current.onRewriteEnded?.(text, reason);
    };
    const finish = (rewritten: string) => {
      if (settled) return;
      if (rewritten.trim() === "") return end("blank");
      settled = true;
      latest.current.onRewriteComplete?.(text, rewritten);
    };
    running.current = { controller, end };
    setInstruction(text);
    latest.current.onRewriteGenerating?.(text);
    let gathered = "";
    try {
      await streamRecordingChatMessage({
        recordingId,
        message: rewriteRequestMessage(text, rewriteContext),
        ephemeral: true,
        signal: controller.signal,
        callbacks: {
          onChunk: (chunk) => {
            gathered += chunk;
          },
          onCompleted: () => finish(gathered),
          onError: (error) => {
            console.error("Rewrite streaming error:", error);
            end("failed");
          },
        },
      });
      // A stop while the body was read ends the stream quietly.
      if (controller.signal.aborted) end("stopped");
    } catch (error) {
      if (controller.signal.aborted) return end("stopped");
      console.error("Rewrite error:", error);
      end("failed");
    } finally {
      if (running.current?.controller === controller) {
        running.current = null;
        setInstruction(null);
      }
    }
  }, []);

  const stop = useCallback(() => {
    const current = running.current;
    if (!current) return;
    running.current = null;
    current.controller.abort();
    current.end("stopped");
    setInstruction(null);
  }, []);

  useEffect(
    () => () => {
      const current = running.current;
      running.current = null;
      current?.controller.abort();
      current?.end("stopped");
    },
    [],
  );

  return { isRewriting: instruction !== null, instruction, start, stop };
}
