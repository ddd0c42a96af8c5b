export { askStreamHandler } from "./ask-stream-events";
export { readSseBody, STREAMING_INTERRUPTED, type SseOutcome } from "./read-sse-body";
export { createSseDecoder, type SseDecoder, type SseFraming } from "./sse-decoder";
