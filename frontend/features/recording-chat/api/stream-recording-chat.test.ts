import { describe, expect, it, vi } from "vitest";
import type { RecordingChatStreamCallbacks } from "../types";
import { streamRecordingChatMessageWith } from "./stream-recording-chat";

const encoder = new TextEncoder();

function sseBody(text: string, ending: "end" | "drop" = "end") {
  let sent = false;
  return new ReadableStream<Uint8Array>({
    pull(controller) {
      if (!sent) {
        sent = true;
        return controller.enqueue(encoder.encode(text));
      }
      if (ending === "end") controller.close();
      else controller.error(new TypeError("connection reset"));
    },
  });
}

const event = (payload: unknown) => `data: ${JSON.stringify(payload)}\n\n`;

function run(response: Response, token: string | null = "token") {
  const calls: unknown[][] = [];
  const callbacks: RecordingChatStreamCallbacks = {
    onChunk: (text) => calls.push(["chunk", text]),
    onCompleted: ({ messageId }) => calls.push(["completed", messageId]),
    onError: (error) => calls.push(["error", error.message, error.code]),
  };
  const fetch = vi.fn(async (_url: string, _init: RequestInit) => response);
  const done = streamRecordingChatMessageWith(
    { baseUrl: "http://api.test", fetch, idToken: async () => token },
    { recordingId: "rec/1", message: "  What now?  ", sessionId: "s1", callbacks },
  );
  return { calls, fetch, done };
}

describe("the signed-in recording chat stream", () => {
  it("posts the trimmed question with the session, language and bearer token", async () => {
    const { fetch, done } = run(new Response(sseBody(event({ type: "completed" }))));
    await done;
    const [url, init] = fetch.mock.calls[0] as [string, RequestInit];
    expect(url).toBe("http://api.test/api/v1/chat/message/stream");
    expect(init.headers).toMatchObject({
      Authorization: "Bearer token",
      Accept: "text/event-stream",
    });
    expect(JSON.parse(String(init.body))).toEqual({
      recordingId: "rec/1",
      message: "What now?",
      sessionId: "s1",
      language: "English (US)",
    });
  });

  it.each([
    [
      "a JSON error text",
      new Response(JSON.stringify({ error: "Recording not found" }), { status: 404 }),
      "Recording not found",
    ],
    [
      "a body that is not JSON",
      new Response("<html>bad gateway</html>", { status: 502 }),
      "Streaming request failed: 502",
    ],
    [
      "JSON without an error text",
      new Response(JSON.stringify({ ok: false }), { status: 500 }),
      "Streaming request failed: 500",
    ],
    ["an empty body", new Response(null, { status: 503 }), "Streaming request failed: 503"],
  ])("a refused request with %s fails with its text", async (_case, response, text) => {
    const { calls, done } = run(response);
    await expect(done).rejects.toThrow(text);
    expect(calls).toEqual([]);
  });

  it("fails before any request without a signed-in user", async () => {
    const { fetch, done } = run(new Response(null), null);
    await expect(done).rejects.toThrow("You must be signed in to chat about this recording");
    expect(fetch).not.toHaveBeenCalled();
  });

  it.each([
    [
      "chunks then completed, with no replay of the full text",
      event({ type: "connected" }) +
        event({ type: "session", sessionId: "s1" }) +
        event({ type: "chunk", content: "Hel" }) +
        event({ type: "chunk", content: "" }) +
        event({ type: "chunk", content: "lo" }) +
        event({ type: "completed", messageId: "m9", fullText: "Hello and more" }) +
        event({ type: "chunk", content: "after the end" }),
      [
        ["chunk", "Hel"],
        ["chunk", "lo"],
        ["completed", "m9"],
      ],
    ],
    [
      "an error event with its code",
      event({ type: "chunk", content: "A" }) +
        event({ type: "error", error: "Quota", errorCode: "LIMIT" }),
      [
        ["chunk", "A"],
        ["error", "Quota", "LIMIT"],
      ],
    ],
    [
      "an error event without text",
      event({ type: "error" }),
      [["error", "Something went wrong", undefined]],
    ],
    [
      "a body that ends with no terminal event",
      event({ type: "chunk", content: "cut" }),
      [
        ["chunk", "cut"],
        ["completed", undefined],
      ],
    ],
  ])("reads %s", async (_case, text, expected) => {
    const { calls, done } = run(new Response(sseBody(text)));
    await done;
    expect(calls).toEqual(expected);
  });

  it("reports a dropped body and throws it", async () => {
    const { calls, done } = run(
      new Response(sseBody(event({ type: "chunk", content: "x" }), "drop")),
    );
    await expect(done).rejects.toThrow("connection reset");
    expect(calls).toEqual([
      ["chunk", "x"],
      ["error", "connection reset", undefined],
    ]);
  });
});
