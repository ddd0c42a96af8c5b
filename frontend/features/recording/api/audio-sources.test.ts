import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { bytesToBase64 } from "@shell/base64";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { AudioChunk } from "../lib/types";
import { NativeMicrophoneSource, SystemAudioSource } from "./audio-sources";

const MICS = [
  { id: "windows_mic_name:Desk", name: "Desk", isDefault: false },
  { id: "windows_mic_name:Headset", name: "Headset", isDefault: true },
];

let shell: FakeShell;
let answers: Record<string, (args: unknown) => unknown>;

function payload(bytes: number[], sampleRate = 16000) {
  const data = Uint8Array.from(bytes);
  return { data: bytesToBase64(data), length: data.length, sample_rate: sampleRate };
}

beforeEach(() => {
  vi.useFakeTimers({ now: 1_000_000 });
  for (const level of ["info", "warn", "error"] as const) {
    vi.spyOn(console, level).mockImplementation(() => undefined);
  }
  answers = {
    list_mic_devices: () => MICS,
    start_mic_capture: () => ({ deviceName: "Headset", usedFallback: false }),
    start_mic_capture_device: () => ({ deviceName: "Desk", usedFallback: false }),
    list_audio_apps: () => [{ bundleId: "windows_output_0", name: "Speakers", processId: 0 }],
  };
  shell = installFakeShell({ handle: (cmd, args) => answers[cmd]?.(args) });
});

afterEach(() => {
  shell.uninstall();
  vi.useRealTimers();
});

async function startedMic(deviceId?: string) {
  const source = new NativeMicrophoneSource();
  const chunks: AudioChunk[] = [];
  source.onAudioData((chunk) => chunks.push(chunk));
  await source.startCapture(deviceId);
  return { source, chunks };
}

describe("the microphone source", () => {
  it("listens before it starts the native capture", async () => {
    await startedMic();
    expect(shell.log.slice(0, 3)).toEqual([
      "invoke plugin:event|listen",
      "on mic-audio-data",
      "invoke start_mic_capture",
    ]);
  });

  it.each([
    [
      "no id: the default device",
      undefined,
      { deviceName: "Headset", usedFallback: false },
      MICS,
      "Headset",
    ],
    [
      "no id, no default: the first",
      undefined,
      { deviceName: "", usedFallback: false },
      [{ ...MICS[1]!, isDefault: false }, MICS[0]!],
      "Headset",
    ],
    ["no id, no devices: none", undefined, { deviceName: "", usedFallback: false }, [], null],
    [
      "an id: the device named in the answer",
      "windows_mic_name:Desk",
      { deviceName: "Desk", usedFallback: false },
      MICS,
      "Desk",
    ],
    [
      "an unknown id: the fallback actually opened",
      "windows_mic_name:Gone",
      { deviceName: "Headset", usedFallback: true },
      MICS,
      "Headset",
    ],
  ])("picks the current device: %s", async (_name, id, answer, list, expected) => {
    answers.start_mic_capture = () => answer;
    answers.start_mic_capture_device = () => answer;
    answers.list_mic_devices = () => list;
    const { source } = await startedMic(id);
    expect(source.currentDevice?.name ?? null).toBe(expected);
    expect(source.usedFallback).toBe(answer.usedFallback);
  });

  it("gathers events into chunks of at least 50 ms, by event or by timer", async () => {
    const { chunks } = await startedMic();
    shell.deliver("mic-audio-data", payload([1, 0]));
    vi.advanceTimersByTime(20);
    shell.deliver("mic-audio-data", payload([2, 0]));
    expect(chunks).toHaveLength(0);
    vi.advanceTimersByTime(30); // the timer fires at 50 ms
    expect(chunks).toHaveLength(1);
    expect([...chunks[0]!.data]).toEqual([1, 0, 2, 0]);
    expect(chunks[0]).toMatchObject({
      source: "input",
      timestamp: 1_000_000,
      duration: 50,
      sampleRate: 16000,
    });

    vi.advanceTimersByTime(100); // nothing buffered: nothing emitted
    shell.deliver("mic-audio-data", payload([3, 0]));
    vi.advanceTimersByTime(49);
    shell.deliver("mic-audio-data", payload([4, 0], 48000)); // 49 ms: still gathering
    expect(chunks).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(chunks).toHaveLength(2);
    expect([...chunks[1]!.data]).toEqual([3, 0, 4, 0]);
    expect(chunks[1]!.sampleRate).toBe(48000);
  });

  it("keeps buffered audio over a pause, drops paused events, and resumes with a new start time", async () => {
    const { source, chunks } = await startedMic();
    shell.deliver("mic-audio-data", payload([1, 0]));
    source.pauseCapture();
    shell.deliver("mic-audio-data", payload([9, 9]));
    vi.advanceTimersByTime(500);
    expect(chunks).toHaveLength(0);
    source.resumeCapture();
    const resumedAt = Date.now();
    vi.advanceTimersByTime(50);
    expect(chunks.map((chunk) => [...chunk.data])).toEqual([[1, 0]]);
    expect(chunks[0]!.timestamp).toBe(resumedAt);
  });

  it("at stop takes the events still arriving, then delivers the rest as one last chunk", async () => {
    const { source, chunks } = await startedMic();
    let finishStop: () => void = () => undefined;
    answers.stop_mic_capture = () => new Promise<void>((done) => (finishStop = done));
    shell.deliver("mic-audio-data", payload([1, 0]));
    vi.advanceTimersByTime(30);
    const stopped = source.stopCapture();
    shell.deliver("mic-audio-data", payload([2, 0])); // in flight while the native stop runs
    finishStop();
    await stopped;
    expect(chunks.map((chunk) => [...chunk.data])).toEqual([[1, 0, 2, 0]]);
    expect(chunks[0]!.duration).toBe(30);
    expect(shell.handlerCount("mic-audio-data")).toBe(0);
    shell.deliver("mic-audio-data", payload([3, 0]));
    vi.advanceTimersByTime(100);
    expect(chunks).toHaveLength(1);
    expect(source.isCapturing).toBe(false);
  });

  it("a failed start leaves no listener and no timer, and reports the native error", async () => {
    answers.start_mic_capture = () => {
      throw "No microphone device available";
    };
    const source = new NativeMicrophoneSource();
    const errors: string[] = [];
    source.onError((error) => errors.push(error.message));
    await expect(source.startCapture()).rejects.toThrow("No microphone device available");
    expect(errors).toEqual(["No microphone device available"]);
    expect(shell.handlerCount("mic-audio-data")).toBe(0);
    expect(vi.getTimerCount()).toBe(0);
    expect(source.isCapturing).toBe(false);
  });
});

describe("the system-audio source", () => {
  it("passes each event on as one chunk with its duration from the sample count", async () => {
    const source = new SystemAudioSource();
    const chunks: AudioChunk[] = [];
    source.onAudioData((chunk) => chunks.push(chunk));
    await source.startCapture();
    expect(source.currentDevice).toEqual({
      id: "__ALL_SYSTEM_AUDIO__",
      name: "All System Audio",
      type: "application",
    });
    shell.deliver("system-audio-data", payload(new Array(320).fill(0)));
    source.pauseCapture();
    shell.deliver("system-audio-data", payload([1, 1]));
    source.resumeCapture();
    shell.deliver("system-audio-data", payload([5, 0, 6, 0]));
    expect(chunks.map((chunk) => [chunk.source, chunk.duration, chunk.data.length])).toEqual([
      ["output", 10, 320],
      ["output", 0, 4],
    ]);
    await source.stopCapture();
    expect(shell.calls.map((call) => call.cmd)).toContain("stop_audio_capture");
    expect(shell.handlerCount("system-audio-data")).toBe(0);
  });

  it("names an unlisted app by its id, and a failed listing does not fail the start", async () => {
    const source = new SystemAudioSource();
    const errors: string[] = [];
    source.onError((error) => errors.push(error.message));
    await source.startCapture("windows_output_7");
    expect(source.currentDevice).toEqual({
      id: "windows_output_7",
      name: "windows_output_7",
      type: "application",
    });
    await source.stopCapture();

    answers.list_audio_apps = () => {
      throw new Error("enumeration failed");
    };
    await source.startCapture("windows_output_0");
    expect(errors).toEqual(["enumeration failed"]);
    expect(source.isCapturing).toBe(true);
  });
});

it("chunk ids of both sources share one counter", async () => {
  const { chunks } = await startedMic();
  const system = new SystemAudioSource();
  system.onAudioData((chunk) => chunks.push(chunk));
  await system.startCapture();
  shell.deliver("mic-audio-data", payload([1, 0]));
  vi.advanceTimersByTime(50);
  shell.deliver("system-audio-data", payload([1, 0]));
  shell.deliver("mic-audio-data", payload([1, 0]));
  vi.advanceTimersByTime(50);
  const numbers = chunks.map((chunk) => Number(chunk.id.split("_")[2]));
  expect(chunks.map((chunk) => chunk.id.split("_")[0])).toEqual(["mic", "sys", "mic"]);
  expect(numbers).toEqual([numbers[0], numbers[0]! + 1, numbers[0]! + 2]);
});
