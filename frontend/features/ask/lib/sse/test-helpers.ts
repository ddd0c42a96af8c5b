import { afterEach, beforeEach, vi } from "vitest";
import type { AskStreamCallbacks } from "../../types";

// Shared by the tests of the answer stream's reader and of the request that opens it.

// A body script: byte pieces as the network might cut them, then how the body ends.
export type Ending = "end" | "drop" | "hang";
export interface Script {
  pieces: (string | Uint8Array)[];
  ending?: Ending;
}

export const encoder = new TextEncoder();
const bytes = (piece: string | Uint8Array) =>
  typeof piece === "string" ? encoder.encode(piece) : piece;

export function bodyOf({ pieces, ending = "end" }: Script): ReadableStream<Uint8Array> {
  let next = 0;
  return new ReadableStream<Uint8Array>({
    pull(controller) {
      const piece = pieces[next++];
      if (piece !== undefined) return controller.enqueue(bytes(piece));
      if (ending === "end") return controller.close();
      if (ending === "drop") return controller.error(new TypeError("connection reset"));
      return new Promise<void>(() => undefined);
    },
  });
}

export type Call = [string, ...unknown[]];

// The global chat's callbacks, recorded in order.
export function recorder() {
  const calls: Call[] = [];
  const callbacks: Required<AskStreamCallbacks> = {
    onChunk: (text) => calls.push(["chunk", text]),
    onSessionLinked: (id) => calls.push(["session", id]),
    onTitleGenerated: (id, title) => calls.push(["title", id, title]),
    onSources: (sources) => calls.push(["sources", sources]),
    onToolStarted: (inv) => calls.push(["toolStarted", inv.toolId]),
    onToolFinished: (inv) => calls.push(["toolFinished", inv.toolId]),
    onCompleted: ({ messageId }) => calls.push(["completed", messageId]),
    onError: (error) =>
      calls.push(["error", error instanceof Error ? error.message : { ...error }]),
  };
  return { calls, callbacks };
}

export const event = (payload: object) => `data: ${JSON.stringify(payload)}\n\n`;
export const chunk = (content: string) => event({ type: "chunk", content });
export const completed = (extra: object = {}) =>
  event({ type: "completed", messageId: "m1", ...extra });

/** Keeps the stream's warnings and debug lines out of the test output. */
export function silenceStreamLogs(): void {
  beforeEach(() => {
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    vi.spyOn(console, "debug").mockImplementation(() => undefined);
  });
  afterEach(() => vi.restoreAllMocks());
}
