import { beforeEach, describe, expect, it } from "vitest";
import { completed, recorder, silenceStreamLogs } from "../lib/sse/test-helpers";
import { streamAskMessageWith } from "./stream-ask-message";

silenceStreamLogs();

describe("sending a question", () => {
  const sent: { url: string; init: RequestInit }[] = [];
  const deps = (response: Response, token: string | null = "tok") => ({
    baseUrl: "http://api.test",
    idToken: () => Promise.resolve(token),
    fetch: (url: string, init: RequestInit) => {
      sent.push({ url, init });
      return Promise.resolve(response);
    },
  });
  beforeEach(() => (sent.length = 0));

  it.each([
    ["session-1700000000000", { filters: undefined }, { message: "q", language: "English (US)" }],
    [
      "abc/..",
      { filters: { dateFrom: "2026-01-01T00:00:00.000Z" } },
      {
        message: "q",
        sessionId: "abc/..",
        language: "English (US)",
        filters: { dateFrom: "2026-01-01T00:00:00.000Z" },
      },
    ],
    [null, { filters: {} }, { message: "q", language: "English (US)" }],
  ])("with chat %s sends the body it should", async (sessionId, { filters }, body) => {
    const { callbacks } = recorder();
    await streamAskMessageWith(deps(new Response(completed())), {
      message: "  q ",
      sessionId,
      filters,
      callbacks,
    });
    const [request] = sent;
    expect(request?.url).toBe("http://api.test/api/v1/global-chat/message/stream");
    expect(JSON.parse(String(request?.init.body))).toEqual(body);
    expect(request?.init.headers).toEqual({
      Authorization: "Bearer tok",
      "Content-Type": "application/json",
      Accept: "text/event-stream",
    });
  });

  it.each([
    ["an empty question", "  ", new Response(""), "tok", "Message cannot be empty"],
    ["no token", "q", new Response(""), null, "You must be signed in to chat with Murvel"],
    ["a 500", "q", new Response("{}", { status: 500 }), "tok", "Streaming request failed"],
    ["no body", "q", new Response(null, { status: 200 }), "tok", "Streaming request failed"],
  ])("fails on %s without calling back", async (_, message, response, token, text) => {
    const { calls, callbacks } = recorder();
    await expect(
      streamAskMessageWith(deps(response, token), { message, callbacks }),
    ).rejects.toThrow(text);
    expect(calls).toEqual([]);
  });

  it("fails with the abort itself when aborted before the headers, calling nothing", async () => {
    const { calls, callbacks } = recorder();
    const controller = new AbortController();
    const attempt = streamAskMessageWith(
      {
        baseUrl: "http://api.test",
        idToken: () => Promise.resolve("token"),
        // Headers never come: only the abort settles the request.
        fetch: (_, init) =>
          new Promise((_, reject) => {
            const fail = () => reject(new DOMException("The operation was aborted.", "AbortError"));
            if (init.signal?.aborted) fail();
            init.signal?.addEventListener("abort", fail);
          }),
      },
      { message: "hi", signal: controller.signal, callbacks },
    );
    controller.abort();
    await expect(attempt).rejects.toMatchObject({ name: "AbortError" });
    expect(calls).toEqual([]);
  });
});
