import { describe, expect, it } from "vitest";
import { streamAskMessageWith } from "../../api/stream-ask-message";
import { readSseBody, type SseFraming } from ".";
import {
  bodyOf,
  chunk,
  completed,
  encoder,
  event,
  recorder,
  silenceStreamLogs,
  type Call,
  type Script,
} from "./test-helpers";

// Cuts one text into byte pieces at the given byte offsets.
function cutAt(text: string, ...offsets: number[]): Uint8Array[] {
  const all = encoder.encode(text);
  const points = [0, ...offsets, all.length];
  return points.slice(1).map((end, i) => all.slice(points[i], end));
}

async function runGlobal(script: Script, controller = new AbortController()) {
  const { calls, callbacks } = recorder();
  let thrown: unknown;
  await streamAskMessageWith(
    {
      baseUrl: "http://api.test",
      idToken: () => Promise.resolve("token"),
      fetch: () => Promise.resolve(new Response(bodyOf(script), { status: 200 })),
    },
    { message: "hi", signal: controller.signal, callbacks },
  ).catch((error: unknown) => (thrown = error));
  return { calls, thrown: thrown instanceof Error ? thrown.message : thrown };
}

async function runShared(script: Script, controller = new AbortController()) {
  const payloads: unknown[] = [];
  let thrown: unknown;
  const outcome = await readSseBody(
    bodyOf(script),
    "shared" satisfies SseFraming,
    (payload) => {
      payloads.push(payload);
      const type = (payload as { type?: string }).type;
      return type === "completed" || type === "error";
    },
    controller.signal,
  ).catch((error: unknown) => (thrown = error));
  return { payloads, outcome, thrown: thrown instanceof Error ? thrown.message : thrown };
}

silenceStreamLogs();

describe("reading an answer stream", () => {
  // The emoji is four bytes in UTF-8 and two UTF-16 units: every cut through it, through
  // "data:" and through the blank line must read the same.
  const emojiScript = `data: {"type":"chunk","content":"a😀b"}\n\n${completed()}`;
  const cuts = Array.from({ length: encoder.encode(emojiScript).length - 1 }, (_, i) => i + 1);

  it.each(cuts)("reads the same whichever byte %i the network cuts at", async (at) => {
    const script = { pieces: cutAt(emojiScript, at) };
    expect((await runGlobal(script)).calls).toEqual([
      ["chunk", "a😀b"],
      ["completed", "m1"],
    ]);
    expect((await runShared(script)).payloads).toEqual([
      { type: "chunk", content: "a😀b" },
      { type: "completed", messageId: "m1" },
    ]);
  });

  interface Row {
    name: string;
    script: Script;
    global: { calls: Call[]; thrown?: string };
    shared: { payloads: unknown[]; outcome?: string; thrown?: string };
  }
  const rows: Row[] = [
    {
      name: "CRLF line ends",
      script: {
        pieces: [
          'data: {"type":"chunk","content":"x"}\r\n\r\n',
          completed().replaceAll("\n", "\r\n"),
        ],
      },
      global: {
        calls: [
          ["chunk", "x"],
          ["completed", "m1"],
        ],
      },
      shared: {
        payloads: [
          { type: "chunk", content: "x" },
          { type: "completed", messageId: "m1" },
        ],
        outcome: "terminal",
      },
    },
    {
      name: "comments and other fields",
      script: {
        pieces: [": keep-alive\n", "event: chunk\nid: 4\n", chunk("y"), ":\n\n", completed()],
      },
      global: {
        calls: [
          ["chunk", "y"],
          ["completed", "m1"],
        ],
      },
      shared: {
        payloads: [
          { type: "chunk", content: "y" },
          { type: "completed", messageId: "m1" },
        ],
        outcome: "terminal",
      },
    },
    {
      // Global joins the lines with a line break; shared reads each line as a payload of its own.
      name: "an event of two data lines",
      script: { pieces: ['data: {"type":"chunk",\ndata: "content":"z"}\n\n'] },
      global: {
        calls: [
          ["chunk", "z"],
          ["completed", undefined],
        ],
      },
      shared: { payloads: [], outcome: "ended" },
    },
    {
      name: "bad JSON between good events",
      script: { pieces: ["data: {not json\n\n", chunk("ok"), completed()] },
      global: {
        calls: [
          ["chunk", "ok"],
          ["completed", "m1"],
        ],
      },
      shared: {
        payloads: [
          { type: "chunk", content: "ok" },
          { type: "completed", messageId: "m1" },
        ],
        outcome: "terminal",
      },
    },
    {
      name: "no blank line after the last event",
      script: { pieces: [chunk("a"), 'data: {"type":"completed","messageId":"m2"}'] },
      global: {
        calls: [
          ["chunk", "a"],
          ["completed", "m2"],
        ],
      },
      shared: {
        payloads: [
          { type: "chunk", content: "a" },
          { type: "completed", messageId: "m2" },
        ],
        outcome: "terminal",
      },
    },
    {
      name: "a body that ends without a terminal event",
      script: { pieces: [event({ type: "session", sessionId: "s9" }), chunk("part")] },
      global: {
        calls: [
          ["session", "s9"],
          ["chunk", "part"],
          ["completed", undefined],
        ],
      },
      shared: {
        payloads: [
          { type: "session", sessionId: "s9" },
          { type: "chunk", content: "part" },
        ],
        outcome: "ended",
      },
    },
    {
      name: "events after the terminal one",
      script: { pieces: [chunk("a") + completed() + chunk("late")] },
      global: {
        calls: [
          ["chunk", "a"],
          ["completed", "m1"],
        ],
      },
      shared: {
        payloads: [
          { type: "chunk", content: "a" },
          { type: "completed", messageId: "m1" },
        ],
        outcome: "terminal",
      },
    },
    {
      name: "a dropped connection",
      script: { pieces: [chunk("half")], ending: "drop" },
      global: {
        calls: [
          ["chunk", "half"],
          ["error", "connection reset"],
        ],
        thrown: "connection reset",
      },
      shared: { payloads: [{ type: "chunk", content: "half" }], thrown: "connection reset" },
    },
    {
      name: "the full text's missing tail, once",
      script: { pieces: [chunk("Hel"), chunk("lo 😀"), completed({ fullText: "Hello 😀 world" })] },
      global: {
        calls: [
          ["chunk", "Hel"],
          ["chunk", "lo 😀"],
          ["chunk", " world"],
          ["completed", "m1"],
        ],
      },
      shared: {
        payloads: [
          { type: "chunk", content: "Hel" },
          { type: "chunk", content: "lo 😀" },
          { type: "completed", messageId: "m1", fullText: "Hello 😀 world" },
        ],
        outcome: "terminal",
      },
    },
    {
      name: "a full text equal to what arrived",
      script: { pieces: [chunk("same"), completed({ fullText: "same" })] },
      global: {
        calls: [
          ["chunk", "same"],
          ["completed", "m1"],
        ],
      },
      shared: {
        payloads: [
          { type: "chunk", content: "same" },
          { type: "completed", messageId: "m1", fullText: "same" },
        ],
        outcome: "terminal",
      },
    },
    {
      name: "an error event",
      script: {
        pieces: [
          event({
            type: "error",
            errorCode: "TOKEN_LIMIT_EXCEEDED",
            error: "too long",
            limit: 10,
            currentUsage: 12,
          }),
        ],
      },
      global: {
        calls: [
          [
            "error",
            { code: "TOKEN_LIMIT_EXCEEDED", message: "too long", limit: 10, currentUsage: 12 },
          ],
        ],
      },
      shared: {
        payloads: [
          {
            type: "error",
            errorCode: "TOKEN_LIMIT_EXCEEDED",
            error: "too long",
            limit: 10,
            currentUsage: 12,
          },
        ],
        outcome: "terminal",
      },
    },
    {
      name: "the shared framing's blank-less data prefix",
      script: { pieces: ['data:{"type":"chunk","content":"tight"}\n\n'] },
      global: {
        calls: [
          ["chunk", "tight"],
          ["completed", undefined],
        ],
      },
      shared: { payloads: [], outcome: "ended" },
    },
  ];

  it.each(rows)("$name", async ({ script, global, shared }) => {
    const g = await runGlobal({ ...script });
    expect(g.calls).toEqual(global.calls);
    expect(g.thrown).toBe(global.thrown);
    const s = await runShared({ ...script });
    expect(s.payloads).toEqual(shared.payloads);
    if (shared.thrown) expect(s.thrown).toBe(shared.thrown);
    else expect(s.outcome).toBe(shared.outcome);
  });

  it("ends a hung body quietly when aborted, in both framings", async () => {
    for (const run of [runGlobal, runShared]) {
      const controller = new AbortController();
      const reading = run({ pieces: [chunk("wait")], ending: "hang" }, controller);
      await new Promise((tick) => setTimeout(tick, 10));
      controller.abort();
      const result = await reading;
      expect(result.thrown).toBeUndefined();
      if ("calls" in result) expect(result.calls).toEqual([["chunk", "wait"]]);
      else expect(result.outcome).toBe("aborted");
    }
  });
});
