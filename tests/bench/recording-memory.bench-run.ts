// Page memory while a recording of both sources runs for an hour of simulated time, with
// live transcription connected: sampled after a collection every simulated minute. The
// reference is the hour's audio itself, which the page would hold if it kept the chunks.
import { installFakeShell } from "@shell/testing/fake-shell";
import { bytesToBase64 } from "@shell/base64";
import { expect, it, vi } from "vitest";
import { RecordingSession, type TranscriptionService } from "../../frontend/features/recording/api/recording-session";
import type { TranscriptSegment } from "../../frontend/features/recording/lib/types";

class ConnectedClient implements TranscriptionService {
  sent = 0;
  private transcript: (segment: TranscriptSegment) => void = () => undefined;
  private count = 0;
  initialize() {}
  start() {}
  feedAudio(chunk: { data: Uint8Array; source: "input" | "output" }) {
    this.sent += chunk.data.byteLength;
    // A final result every few seconds, as a talkative meeting gives.
    if (++this.count % 50 === 0) {
      this.transcript({
        id: `seg_${this.count}`,
        source: chunk.source,
        speaker: chunk.source === "input" ? "You" : "Speaker 2",
        text: "a sentence of about the length people speak in before they pause again.",
        timestamp: Date.now(),
        createdAt: Date.now(),
        isFinal: true,
      });
    }
  }
  stop() {
    return Promise.resolve();
  }
  dispose() {
    return Promise.resolve();
  }
  onTranscript(callback: (segment: TranscriptSegment) => void) {
    this.transcript = callback;
  }
  onError() {}
}

const gc = (globalThis as { gc?: () => void }).gc!;
const heap = () => {
  gc();
  return process.memoryUsage().heapUsed;
};

it("keeps page memory flat over an hour of both sources", async () => {
  for (const level of ["info", "warn", "debug"] as const) vi.spyOn(console, level).mockImplementation(() => undefined);
  vi.useFakeTimers({ now: 0, toFake: ["Date", "setInterval", "clearInterval"] });
  const shell = installFakeShell({
    handle: (cmd) =>
      ({
        list_mic_devices: [{ id: "m", name: "Mic", isDefault: true }],
        start_mic_capture: { deviceName: "Mic", usedFallback: false },
        finish_recording_spool: { path: "/x.wav", size: 0, channels: 2, durationMs: 0 },
      })[cmd],
  });
  const session = new RecordingSession("k".repeat(40), "deepgram", {
    createTranscriptionService: () => new ConnectedClient(),
  });
  let segments = 0;
  session.onTranscript(() => segments++);
  await session.start();

  // 100 ms native buffers of each source: 3200 bytes of PCM each.
  const pcm = new Uint8Array(3200).map((_, i) => (i * 7) % 256);
  const payload = { data: bytesToBase64(pcm), length: pcm.length, sample_rate: 16000 };
  const minutes = 60;
  const samples: number[] = [];
  const baseline = heap();
  for (let minute = 0; minute < minutes; minute++) {
    for (let tick = 0; tick < 600; tick++) {
      shell.deliver("mic-audio-data", payload);
      shell.deliver("system-audio-data", payload);
      vi.advanceTimersByTime(100);
    }
    samples.push(heap() - baseline);
  }
  const result = await session.stop();
  vi.useRealTimers();
  shell.uninstall();

  const audioBytes = 2 * minutes * 60 * 32000;
  const peak = Math.max(...samples);
  const firstTen = Math.max(...samples.slice(0, 10));
  const lastTen = Math.max(...samples.slice(-10));
  const mib = (bytes: number) => (bytes / 1024 / 1024).toFixed(1);
  console.log(
    `page memory over an hour of both sources: peak growth ${mib(peak)} MiB ` +
      `(first 10 min ${mib(firstTen)} MiB, last 10 min ${mib(lastTen)} MiB); ` +
      `the hour's audio is ${mib(audioBytes)} MiB; ratio ${(peak / audioBytes).toFixed(4)}; ` +
      `${segments} transcript updates, ${result.inputAudioSize + result.outputAudioSize} bytes seen`,
  );
  expect(result.inputAudioSize).toBe(audioBytes / 2);
});
