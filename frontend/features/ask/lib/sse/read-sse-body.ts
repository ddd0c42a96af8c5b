import { createSseDecoder, type SseFraming } from "./sse-decoder";

/** How a body's reading ended: its end, a terminal payload, or the caller's abort. */
export type SseOutcome = "ended" | "terminal" | "aborted";

/** Answers true when the payload ends the stream; reading then stops at once. */
export type SsePayloadHandler = (payload: unknown) => boolean;

export const STREAMING_INTERRUPTED = "Streaming interrupted";

function isAbort(error: unknown, signal?: AbortSignal): boolean {
  return signal?.aborted === true || (error instanceof Error && error.name === "AbortError");
}

/**
 * Reads `body` to its end, handing each payload over before the next bytes are read. An abort
 * through `signal` ends quietly; any other failure is thrown as an error object.
 */
export async function readSseBody(
  body: ReadableStream<Uint8Array>,
  framing: SseFraming,
  onPayload: SsePayloadHandler,
  signal?: AbortSignal,
): Promise<SseOutcome> {
  const decoder = createSseDecoder(framing);
  const reader = body.getReader();
  const deliver = (payloads: unknown[]) => payloads.some((payload) => onPayload(payload));
  // A hung body never answers read(): the abort cancels it, which settles the read.
  const onAbort = () => void reader.cancel().catch(() => undefined);
  signal?.addEventListener("abort", onAbort);
  try {
    for (;;) {
      if (signal?.aborted) return "aborted";
      let step: ReadableStreamReadResult<Uint8Array>;
      try {
        step = await reader.read();
      } catch (error) {
        if (isAbort(error, signal)) return "aborted";
        throw error instanceof Error ? error : new Error(STREAMING_INTERRUPTED);
      }
      if (signal?.aborted) return "aborted";
      if (step.done) return deliver(decoder.finish()) ? "terminal" : "ended";
      if (deliver(decoder.push(step.value))) {
        void reader.cancel().catch(() => undefined);
        return "terminal";
      }
    }
  } finally {
    signal?.removeEventListener("abort", onAbort);
    reader.releaseLock();
  }
}
