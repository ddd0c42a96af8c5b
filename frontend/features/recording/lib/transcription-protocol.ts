// The live speech-to-text service's wire format: the listen URL, and the messages it sends.

export interface ListenOptions {
  model: string;
  language: string;
  sampleRate: number;
}

/** The endpoint with the stream's settings as its query; the key is never part of it. */
export function listenUrl(endpoint: string, options: ListenOptions): string {
  const query = new URLSearchParams([
    ["model", "nova-2"],
    ["language", options.language || "en"],
    ["punctuate", "true"],
    ["interim_results", "true"],
    ["encoding", "linear16"],
    ["sample_rate", String(options.sampleRate)],
    ["channels", "1"],
  ]);
  return `${endpoint}?${query.toString()}`;
}

/** The key travels as the second subprotocol, after the word "token". */
export function listenProtocols(apiKey: string): string[] {
  return ["token", apiKey];
}

export type ServiceMessage =
  | { kind: "result"; transcript: string; isFinal: boolean; speechFinal: boolean; duration: number }
  | { kind: "error"; description: string }
  | { kind: "ignored" }
  | { kind: "invalid"; error: unknown };

interface RawMessage {
  type?: unknown;
  channel?: { alternatives?: Array<{ transcript?: unknown }> };
  is_final?: unknown;
  speech_final?: unknown;
  duration?: unknown;
  description?: unknown;
}

export function parseServiceMessage(text: string): ServiceMessage {
  let message: RawMessage;
  try {
    message = JSON.parse(text) as RawMessage;
  } catch (error) {
    return { kind: "invalid", error };
  }
  if (typeof message !== "object" || message === null) return { kind: "ignored" };
  if (message.type === "Results") {
    const transcript = message.channel?.alternatives?.[0]?.transcript;
    if (typeof transcript !== "string" || transcript.trim() === "") return { kind: "ignored" };
    return {
      kind: "result",
      transcript: transcript.trim(),
      isFinal: message.is_final === true,
      speechFinal: message.speech_final === true,
      duration: typeof message.duration === "number" ? message.duration : 0,
    };
  }
  if (message.type === "Error") {
    const description =
      typeof message.description === "string" && message.description !== ""
        ? message.description
        : "Deepgram error";
    return { kind: "error", description };
  }
  return { kind: "ignored" };
}

export const MAX_RECONNECT_ATTEMPTS = 3;

/**
 * The wait before reconnect attempt `attempts + 1` after a close, or null for none: a
 * normal close (1000) or one without a code (1005), a stopped client, or three failed
 * attempts in a row end the stream for good.
 */
export function reconnectDelay(code: number, attempts: number, stopped: boolean): number | null {
  if (stopped || code === 1000 || code === 1005 || attempts >= MAX_RECONNECT_ATTEMPTS) return null;
  return 1000 * (attempts + 1);
}
