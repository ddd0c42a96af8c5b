import { unzipSync } from "fflate";
import { describe, expect, it } from "vitest";
import { bufferedSink, StreamedZip } from "./streamed-zip";

function collector() {
  const chunks: Uint8Array[] = [];
  return {
    chunks,
    sink: { write: async (chunk: Uint8Array) => void chunks.push(chunk.slice()) },
    bytes() {
      const all = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
      let at = 0;
      for (const c of chunks) {
        all.set(c, at);
        at += c.length;
      }
      return all;
    },
  };
}

function streamOf(parts: Uint8Array[], failAfter?: number) {
  let index = 0;
  return new ReadableStream<Uint8Array>({
    pull(controller) {
      if (failAfter !== undefined && index === failAfter) controller.error(new Error("cut off"));
      else if (index < parts.length) controller.enqueue(parts[index++]!);
      else controller.close();
    },
  });
}

describe("StreamedZip", () => {
  it("writes deflated files and stored streamed files as one valid archive with safe names", async () => {
    const out = collector();
    const zip = new StreamedZip(out.sink);
    const audio = Array.from({ length: 5 }, (_, i) => new Uint8Array(100_000).fill(i));
    await zip.addFile("1_call_abc/summary.txt", new TextEncoder().encode("Grüße"));
    await zip.addStoredStream("1_call_abc/call-audio.m4a", streamOf(audio));
    await zip.addFile("../../etc/passwd", new Uint8Array([1]));
    await zip.finish();

    // 8 is deflate, 0 stored.
    const methods: Record<string, number> = {};
    const files = unzipSync(out.bytes(), {
      filter: (file) => {
        methods[file.name] = file.compression;
        return true;
      },
    });
    expect(methods).toEqual({
      "1_call_abc/summary.txt": 8,
      "1_call_abc/call-audio.m4a": 0,
      "etc/passwd": 8,
    });
    expect(Object.keys(files)).toEqual([
      "1_call_abc/summary.txt",
      "1_call_abc/call-audio.m4a",
      "etc/passwd",
    ]);
    expect(new TextDecoder().decode(files["1_call_abc/summary.txt"])).toBe("Grüße");
    expect(files["1_call_abc/call-audio.m4a"]?.length).toBe(500_000);
    expect(files["1_call_abc/call-audio.m4a"]?.[499_999]).toBe(4);
    // Output left while the audio streamed in, not once at the end.
    expect(out.chunks.length).toBeGreaterThan(2);
  });

  it("fails when the sink refuses a chunk or the stream breaks", async () => {
    const refusing = new StreamedZip({ write: () => Promise.reject(new Error("disk full")) });
    await expect(refusing.addFile("a.txt", new Uint8Array(10))).rejects.toThrow("disk full");

    const out = collector();
    const zip = new StreamedZip(out.sink);
    await expect(
      zip.addStoredStream("a.m4a", streamOf([new Uint8Array(10), new Uint8Array(10)], 1)),
    ).rejects.toThrow("cut off");
  });

  it("buffers small chunks into writes of the given size", async () => {
    const out = collector();
    const sink = bufferedSink(out.sink, 100);
    for (let i = 0; i < 25; i += 1) await sink.write(new Uint8Array(10));
    await sink.flush();
    expect(out.chunks.map((c) => c.length)).toEqual([100, 100, 50]);
  });
});
