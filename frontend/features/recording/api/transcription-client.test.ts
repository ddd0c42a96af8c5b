// @vitest-environment node
// Node's own WebSocket (undici's): jsdom's event classes do not mix with it.
import { WebSocket } from "undici";
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { startFakes, type Fakes, type SpeechConnection } from "../../../../tests/fakes/launch";
import type { AudioChunk, AudioSourceType, TranscriptSegment } from "../lib/types";
import {
  DeepgramTranscriptionService,
  type TranscriptionClientOptions,
  type TranscriptionSocket,
} from "./transcription-client";

const realSocket: TranscriptionClientOptions["createSocket"] = (url, protocols) =>
  new WebSocket(url, protocols) as unknown as TranscriptionSocket;

const KEY = "0123456789abcdef0123456789abcdef01234567";

function chunk(marker: number, source: AudioSourceType = "input", sampleRate = 16000): AudioChunk {
  const data = new Uint8Array(320).fill(marker);
  return { id: `c${marker}`, source, data, timestamp: 0, duration: 10, sampleRate };
}

type Maybe<T> = T | undefined | null | false;

async function until<T>(probe: () => Maybe<T> | Promise<Maybe<T>>, what: string): Promise<T> {
  const deadline = Date.now() + 5000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 10));
  }
}

describe("the live transcription client against the stand-in", () => {
  let fakes: Fakes;
  let client: DeepgramTranscriptionService;
  const endpoint = () => `${fakes.origin.replace("http", "ws")}/v1/listen`;
  const lastConnection = async (count: number): Promise<SpeechConnection> =>
    until(async () => (await fakes.speechConnections())[count - 1], `connection ${count}`);

  beforeAll(async () => {
    fakes = await startFakes(0);
  });
  afterAll(async () => {
    await fakes?.stop();
  });
  afterEach(async () => {
    await client?.dispose();
  });

  function quietConsole() {
    vi.spyOn(console, "info").mockImplementation(() => undefined);
    vi.spyOn(console, "error").mockImplementation(() => undefined);
  }

  it("connects with the query and the key as subprotocol, and sends queued audio first in order", async () => {
    quietConsole();
    client = new DeepgramTranscriptionService({ endpoint: endpoint(), createSocket: realSocket });
    client.initialize({ apiKey: KEY });
    const before = (await fakes.speechConnections()).length;
    for (const marker of [1, 2, 3]) client.feedAudio(chunk(marker));
    client.start();
    const connection = await lastConnection(before + 1);
    expect(connection.query).toEqual({
      model: "nova-2",
      language: "en",
      punctuate: "true",
      interim_results: "true",
      encoding: "linear16",
      sample_rate: "16000",
      channels: "1",
    });
    expect(Object.keys(connection.query)).toEqual([
      "model",
      "language",
      "punctuate",
      "interim_results",
      "encoding",
      "sample_rate",
      "channels",
    ]);
    expect(connection.queryText).not.toContain(KEY);
    expect(connection.protocols).toEqual(["token", KEY]);

    await until(() => client.isProcessing, "the open socket");
    client.feedAudio(chunk(4));
    const frames = await until(async () => {
      const seen = (await fakes.speechConnections())[before]!.frames;
      return seen.length >= 4 ? seen : undefined;
    }, "four frames");
    expect(frames.map((frame) => [frame.length, frame.head.slice(0, 2)])).toEqual([
      [320, "01"],
      [320, "02"],
      [320, "03"],
      [320, "04"],
    ]);
    expect(console.info).toHaveBeenCalledWith("[Deepgram] Sending 3 queued chunks");
    const logged = JSON.stringify(vi.mocked(console.info).mock.calls);
    expect(logged).not.toContain(KEY);
  });

  it("turns results into segments of one utterance, and service errors into errors", async () => {
    quietConsole();
    const result = (
      transcript: string,
      isFinal: boolean,
      speechFinal: boolean,
      duration?: number,
    ) => ({
      type: "Results",
      is_final: isFinal,
      speech_final: speechFinal,
      duration,
      channel: { alternatives: [{ transcript }] },
    });
    await fakes.speechScript({
      steps: [
        { afterFrames: 1, send: result(" hello ", false, false, 1.5) },
        { send: result("hello world", true, false) },
        { send: { type: "Metadata" } },
        { raw: "not json" },
        { send: result("   ", true, true) },
        { send: result("hello world again", true, true) },
        { send: result("next", true, true) },
        { send: { type: "Error" } },
        { send: { type: "Error", description: "Rate limited" } },
      ],
    });
    client = new DeepgramTranscriptionService({ endpoint: endpoint(), createSocket: realSocket });
    client.initialize({ apiKey: KEY });
    const segments: TranscriptSegment[] = [];
    const errors: string[] = [];
    client.onTranscript((segment) => segments.push(segment));
    client.onError((error) => errors.push(error.message));
    const sentAt = Date.now();
    client.start();
    await until(() => client.isProcessing, "the open socket");
    client.feedAudio(chunk(9, "output"));
    await until(() => errors.length >= 2, "two errors");

    expect(segments.map((s) => [s.text, s.isFinal, s.speaker])).toEqual([
      ["hello", false, "Speaker 2"],
      ["hello world", false, "Speaker 2"],
      ["hello world again", true, "Speaker 2"],
      ["next", true, "Speaker 2"],
    ]);
    expect(new Set(segments.slice(0, 3).map((s) => s.id)).size).toBe(1);
    expect(segments[3]!.id).not.toBe(segments[0]!.id);
    expect(segments[0]!.id).toMatch(/^seg_\d+_\d+$/);
    // The utterance began 1.5 s before its first result arrived.
    expect(segments[0]!.timestamp).toBeLessThanOrEqual(segments[0]!.createdAt - 1500);
    expect(segments[0]!.timestamp).toBeGreaterThanOrEqual(sentAt - 1500);
    expect(errors).toEqual(["Deepgram error", "Rate limited"]);
    expect(console.error).toHaveBeenCalledWith(
      "[Deepgram] Error parsing message:",
      expect.anything(),
    );
  });

  it("keeps the connection alive and ends it with CloseStream", async () => {
    quietConsole();
    client = new DeepgramTranscriptionService({
      endpoint: endpoint(),
      keepAliveMs: 20,
      createSocket: realSocket,
    });
    client.initialize({ apiKey: KEY });
    const before = (await fakes.speechConnections()).length;
    client.start();
    await until(async () => (await lastConnection(before + 1)).texts.length >= 2, "keep-alives");
    await client.stop();
    const connection = await until(async () => {
      const found = await lastConnection(before + 1);
      return found.closeCode !== null ? found : undefined;
    }, "the close");
    expect(connection.texts.slice(0, 2)).toEqual(['{"type":"KeepAlive"}', '{"type":"KeepAlive"}']);
    expect(connection.texts.at(-1)).toBe('{"type":"CloseStream"}');
    expect(connection.closeCode).toBe(1005);
    expect(client.isProcessing).toBe(false);
  });

  it("without a key reports it and never connects; fed audio waits", async () => {
    quietConsole();
    client = new DeepgramTranscriptionService({ endpoint: endpoint(), createSocket: realSocket });
    const errors: string[] = [];
    client.onError((error) => errors.push(error.message));
    client.initialize({ apiKey: "" });
    const before = (await fakes.speechConnections()).length;
    client.start();
    client.feedAudio(chunk(1));
    expect(errors).toEqual(["Deepgram API key not configured"]);
    expect((await fakes.speechConnections()).length).toBe(before);
  });
});

// A socket the test opens and closes by hand.
class FakeSocket implements TranscriptionSocket {
  static made: FakeSocket[] = [];
  readyState = 0;
  binaryType: BinaryType = "blob";
  onopen: ((event: Event) => void) | null = null;
  onmessage: ((event: MessageEvent) => void) | null = null;
  onerror: ((event: Event) => void) | null = null;
  onclose: ((event: CloseEvent) => void) | null = null;
  sent: unknown[] = [];
  constructor(readonly url: string) {
    FakeSocket.made.push(this);
  }
  send(data: unknown) {
    this.sent.push(data);
  }
  close() {
    this.readyState = 3;
  }
  open() {
    this.readyState = 1;
    this.onopen?.({ type: "open" } as Event);
  }
  closeWith(code: number) {
    this.readyState = 3;
    this.onclose?.({ code } as CloseEvent);
  }
}

describe("reconnecting", () => {
  afterEach(() => {
    vi.useRealTimers();
    FakeSocket.made = [];
  });

  function makeClient(maxQueuedBytes?: number) {
    vi.spyOn(console, "info").mockImplementation(() => undefined);
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    vi.useFakeTimers();
    const client = new DeepgramTranscriptionService({
      endpoint: "ws://127.0.0.1:1/v1/listen",
      maxQueuedBytes,
      createSocket: (url) => new FakeSocket(url),
    });
    client.initialize({ apiKey: KEY });
    client.start();
    return client;
  }

  // Each step closes the newest socket with a code (after opening it when "open" is set);
  // then the delay until the next socket appears, or null when none ever does.
  it.each([
    [
      "four abnormal closes: three reconnects after 1, 2, 3 s",
      [[1006], [1006], [1006], [1006]],
      [1000, 2000, 3000, null],
    ],
    ["a normal close never reconnects", [[1000]], [null]],
    ["a close without a code never reconnects", [[1005]], [null]],
    [
      "an open in between starts the count again",
      [[1006], [1006, "open"], [1006]],
      [1000, 1000, 2000],
    ],
  ] as Array<[string, Array<[number, string?]>, Array<number | null>]>)(
    "%s",
    async (_name, closes, delays) => {
      makeClient();
      for (let i = 0; i < closes.length; i++) {
        const [code, open] = closes[i]!;
        const socket = FakeSocket.made.at(-1)!;
        if (open) socket.open();
        socket.closeWith(code);
        const count = FakeSocket.made.length;
        const delay = delays[i];
        if (delay === null) {
          await vi.advanceTimersByTimeAsync(60_000);
          expect(FakeSocket.made.length).toBe(count);
        } else {
          await vi.advanceTimersByTimeAsync(delay! - 1);
          expect(FakeSocket.made.length).toBe(count);
          await vi.advanceTimersByTimeAsync(1);
          expect(FakeSocket.made.length).toBe(count + 1);
        }
      }
    },
  );

  it("a stop during the delay leaves the client disconnected", async () => {
    const client = makeClient();
    FakeSocket.made[0]!.closeWith(1006);
    await client.stop();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(FakeSocket.made.length).toBe(1);
  });

  it("drops only the oldest waiting audio when the queue is full, and sends the rest in order", async () => {
    const client = makeClient(1000);
    for (let marker = 1; marker <= 5; marker++) client.feedAudio(chunk(marker));
    expect(client.droppedAudioBytes).toBe(640);
    const socket = FakeSocket.made[0]!;
    socket.open();
    client.feedAudio(chunk(6));
    expect(socket.sent.map((data) => (data as Uint8Array)[0])).toEqual([3, 4, 5, 6]);
  });
});
