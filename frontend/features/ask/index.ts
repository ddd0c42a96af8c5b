export { AskMurvelTab, type AskMurvelTabProps } from "./components/AskMurvelTab";
export { AskMurvelProvider } from "./context/AskMurvelProvider";
export {
  useAskMurvelContext,
  usePaletteChatSource,
  type AskMurvelContextValue,
  type PaletteChatSource,
} from "./context/ask-murvel-context";
export {
  createSseDecoder,
  readSseBody,
  STREAMING_INTERRUPTED,
  type SseFraming,
  type SseOutcome,
} from "./lib/sse";
export { streamTransport } from "./api/stream-transport";
export type { AskMessage, AskSession } from "./types";
export { CodeBlock } from "./components/CodeBlock";
