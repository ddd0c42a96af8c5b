// Turns the bytes of a server-sent event body into JSON payloads, whatever way the network
// cut them. What a payload means is the caller's business.

/**
 * "global": events end at a blank line, their "data:" lines are joined; lines end at "\n" or
 * "\r\n" and are trimmed. "shared": every "data: " line is one whole payload; lines end at "\n".
 */
export type SseFraming = "global" | "shared";

export interface SseDecoder {
  /** The payloads completed by this chunk, in order. */
  push(chunk: Uint8Array): unknown[];
  /** The body has ended: whatever is still pending, as payloads. */
  finish(): unknown[];
}

function parseOrNull(text: string, onBad: (text: string) => void): { value: unknown } | null {
  try {
    return { value: JSON.parse(text) as unknown };
  } catch {
    onBad(text);
    return null;
  }
}

function globalLines(): (line: string | null, out: unknown[]) => void {
  let gathered: string[] = [];
  const dispatch = (out: unknown[]) => {
    if (gathered.length === 0) return;
    const payload = gathered
      .filter((line) => line.startsWith("data:"))
      .map((line) => line.slice(5))
      .join("\n")
      .trim();
    gathered = [];
    if (payload === "") return;
    const parsed = parseOrNull(payload, (text) =>
      console.warn("Failed to parse SSE payload:", text),
    );
    if (parsed) out.push(parsed.value);
  };
  // null marks the end of the body: the event still gathered counts as closed.
  return (raw, out) => {
    if (raw === null) return dispatch(out);
    const line = raw.trim();
    if (line === "") dispatch(out);
    else if (!line.startsWith(":")) gathered.push(line);
  };
}

function sharedLines(): (line: string | null, out: unknown[]) => void {
  return (raw, out) => {
    if (raw === null) return;
    if (raw.trim() === "" || raw.startsWith(":") || !raw.startsWith("data: ")) return;
    const parsed = parseOrNull(raw.slice(6), (text) =>
      console.debug("Skipping non-JSON SSE line:", text),
    );
    if (parsed) out.push(parsed.value);
  };
}

export function createSseDecoder(framing: SseFraming): SseDecoder {
  // A character cut between two chunks waits in the decoder for its remaining bytes.
  const utf8 = new TextDecoder("utf-8");
  const takeLine = framing === "global" ? globalLines() : sharedLines();
  let buffer = "";

  const split = (out: unknown[]) => {
    let end = buffer.indexOf("\n");
    while (end >= 0) {
      takeLine(buffer.slice(0, end), out);
      buffer = buffer.slice(end + 1);
      end = buffer.indexOf("\n");
    }
  };

  return {
    push(chunk) {
      buffer += utf8.decode(chunk, { stream: true });
      const out: unknown[] = [];
      split(out);
      return out;
    },
    finish() {
      buffer += utf8.decode();
      const out: unknown[] = [];
      split(out);
      // A last line without its line break is still a whole line.
      if (buffer !== "") takeLine(buffer, out);
      buffer = "";
      takeLine(null, out);
      return out;
    },
  };
}
