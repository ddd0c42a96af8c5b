import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { bytesToBase64 } from "@shell/base64";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { AudioChunk, TranscriptSegment } from "../lib/types";
import { RecordingSession, type TranscriptionService } from "./recording-session";

// A live-transcription client that records what it was fed and emits what the test says.
class FakeClient implements TranscriptionService {
  static made: FakeClient[] = [];
  fed: AudioChunk[] = [];
  started = false;
  stopped = false;
  transcript: (segment: TranscriptSegment) => void = () => undefined;
  constructor() {
    FakeClient.made.push(this);
  }
  initialize() {}
  start() {
    this.started = true;
  }
  feedAudio(chunk: AudioChunk) {
    this.fed.push(chunk);
  }
  stop() {
    this.stopped = true;
    return Promise.resolve();
  }
  dispose() {
    return this.stop();
  }
  onTranscript(callback: (segment: TranscriptSegment) => void) {
    this.transcript = callback;
  }
  onError() {}
}

let shell: FakeShell;
let answers: Record<string, (args: unknown) => unknown>;
const finished = { path: "/data/local_recordings/s.wav", size: 44, channels: 1, durationMs: 0 };

beforeEach(() => {
  FakeClient.made = [];
  for (const level of ["info", "warn", "error", "debug"] as const) {
    vi.spyOn(console, level).mockImplementation(() => undefined);
  }
  answers = {
    list_mic_devices: () => [{ id: "windows_mic_name:Desk", name: "Desk", isDefault: true }],
    start_mic_capture: () => ({ deviceName: "Desk", usedFallback: false }),
    finish_recording_spool: () => finished,
  };
  shell = installFakeShell({ handle: (cmd, args) => answers[cmd]?.(args) });
});

afterEach(() => {
  shell.uninstall();
  vi.useRealTimers();
});

function newSession() {
  return new RecordingSession("k".repeat(40), "deepgram", {
    userId: "user-1",
    createTranscriptionService: () => new FakeClient(),
  });
}

const commands = () =>
  shell.calls.map((call) => call.cmd).filter((cmd) => !cmd.startsWith("plugin:"));

describe("a recording session", () => {
  it("spools before capturing, feeds each source to its own client, and finishes the WAV at stop", async () => {
    const session = newSession();
    const statuses: string[] = [];
    session.onStatusChange((status) => statuses.push(status));
    const levels: number[] = [];
    session.onInputLevel((level) => levels.push(level));
    await session.start();
    expect(commands().slice(0, 3)).toEqual([
      "start_recording_spool",
      "start_mic_capture",
      "start_all_audio_capture",
    ]);
    expect(shell.calls[0]!.args).toEqual({ sessionId: session.sessionId, userId: "user-1" });
    expect(session.outputDevice?.id).toBe("__ALL_SYSTEM_AUDIO__");
    const [input, output] = FakeClient.made;

    const pcm = bytesToBase64(new Uint8Array(Int16Array.from([3277, -3277]).buffer));
    shell.deliver("system-audio-data", { data: pcm, length: 4, sample_rate: 16000 });
    shell.deliver("mic-audio-data", { data: pcm, length: 4, sample_rate: 16000 });
    const result = await session.stop();
    expect(input!.fed.map((chunk) => chunk.source)).toEqual(["input"]);
    expect(output!.fed.map((chunk) => chunk.source)).toEqual(["output"]);
    expect(levels[0]).toBeCloseTo(0.3, 3);
    expect(commands().slice(-3)).toEqual([
      "stop_mic_capture",
      "stop_audio_capture",
      "finish_recording_spool",
    ]);
    expect(result).toMatchObject({
      sessionId: session.sessionId,
      mergedAudio: { path: finished.path, size: 44, channels: 1, type: "audio/wav" },
      inputAudioSize: 4,
      outputAudioSize: 4,
      audioSaveMode: "merged",
    });
    expect(statuses).toEqual(["recording", "stopped"]);
    // A second stop answers the same result; the WAV is written once.
    expect(await session.stop()).toBe(result);
    expect(commands().filter((cmd) => cmd === "finish_recording_spool")).toHaveLength(1);
  });

  it("records on the microphone alone when system audio is refused", async () => {
    answers.start_all_audio_capture = () => {
      throw "Audio initialization failed: no loopback";
    };
    const session = newSession();
    await session.start();
    expect(session.status).toBe("recording");
    expect(session.outputDevice).toBeNull();
    expect(FakeClient.made).toHaveLength(1);
  });

  it("a failed microphone start leaves nothing running, also a system start still in flight", async () => {
    let finishSystemStart: () => void = () => undefined;
    answers.start_all_audio_capture = () => new Promise<void>((done) => (finishSystemStart = done));
    answers.start_mic_capture = () => {
      throw "No microphone device available";
    };
    const session = newSession();
    const errors: string[] = [];
    session.onError((error) => errors.push(error.message));
    const started = session.start();
    await vi.waitFor(() => expect(commands()).toContain("start_all_audio_capture"));
    finishSystemStart();
    await expect(started).rejects.toThrow("No microphone device available");
    const sent = commands();
    expect(sent.indexOf("stop_audio_capture")).toBeGreaterThan(
      sent.indexOf("start_all_audio_capture"),
    );
    expect(sent).toContain("discard_recording_spool");
    expect(session.status).toBe("idle");
    expect(new Set(errors)).toEqual(new Set(["No microphone device available"]));
    expect(FakeClient.made.every((client) => client.stopped)).toBe(true);
    expect(shell.handlerCount("mic-audio-data") + shell.handlerCount("system-audio-data")).toBe(0);
    await expect(session.stop()).rejects.toThrow("Cannot stop - not recording");
  });

  it("counts time without pauses, pauses the spool, and turns transcript boxes into segments", async () => {
    vi.useFakeTimers({ now: 0, toFake: ["Date", "setInterval", "clearInterval"] });
    const session = newSession();
    const durations: number[] = [];
    session.onDurationUpdate((ms) => durations.push(ms));
    await session.start();
    vi.advanceTimersByTime(60_000);
    session.pause();
    vi.advanceTimersByTime(20_000);
    session.resume();
    vi.advanceTimersByTime(30_000);
    expect(durations.at(-1)).toBe(90_000);
    expect(
      shell.calls
        .filter((call) => call.cmd === "set_recording_spool_paused")
        .map((call) => call.args),
    ).toEqual([{ paused: true }, { paused: false }]);

    const seen: TranscriptSegment[] = [];
    session.onTranscript((segment) => seen.push(segment));
    const segment = (text: string, isFinal: boolean): TranscriptSegment => ({
      id: "seg_1",
      source: "input",
      speaker: "You",
      text,
      timestamp: 5,
      createdAt: 5,
      isFinal,
    });
    FakeClient.made[0]!.transcript(segment("hel", false));
    FakeClient.made[0]!.transcript(segment("hello", true));
    session.pause(); // closes the open box
    expect(seen.map((entry) => [entry.text, entry.isFinal])).toEqual([
      ["hel", false],
      ["hello", false],
      ["hello", true],
    ]);
    expect(new Set(seen.map((entry) => entry.id)).size).toBe(1);
    expect(session.segments).toEqual([expect.objectContaining({ text: "hello", isFinal: true })]);

    vi.advanceTimersByTime(30_000); // stopped while paused: the pause does not count
    // The file holds a little more than the clock saw: the captures' start and drain.
    answers.finish_recording_spool = () => ({ ...finished, durationMs: 90_420 });
    const result = await session.stop();
    expect(result.duration).toBe(90_420);
  });

  it("discarding a running recording removes its audio; disposing keeps it for recovery", async () => {
    const running = newSession();
    await running.start();
    await running.discard();
    expect(commands()).toContain("discard_recording_spool");
    expect(running.status).toBe("idle");

    shell.calls.length = 0;
    const disposed = newSession();
    await disposed.start();
    await disposed.dispose();
    expect(commands()).not.toContain("discard_recording_spool");
    expect(commands()).toEqual(expect.arrayContaining(["stop_mic_capture", "stop_audio_capture"]));
  });
});
