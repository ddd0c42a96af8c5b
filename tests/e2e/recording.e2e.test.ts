import { existsSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { binary, findAppPid, isRunning, Profile, saveScreenshot, waitFor } from "./harness/app";
import { PulseRig } from "./harness/pulse-rig";
import { type Session, WebKitDriver } from "./harness/webdriver";

// This file's own stand-ins' port (harness/file-setup.ts); the front end's test build has the
// recording test hook and a stand-in speech-to-text key (see the Makefile).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const DB = "sqlite:murvel.db";
const RATE = 16000;

interface RecordingResult {
  duration: number;
  mergedAudio: { path: string; size: number; channels: number };
}

interface Wav {
  channels: number;
  rate: number;
  frames: number;
  left: Int16Array;
  right: Int16Array;
}

function readWav(path: string): Wav {
  const file = readFileSync(path);
  expect(file.toString("ascii", 0, 4)).toBe("RIFF");
  expect(file.toString("ascii", 8, 16)).toBe("WAVEfmt ");
  const channels = file.readUInt16LE(22);
  const rate = file.readUInt32LE(24);
  const dataBytes = file.readUInt32LE(40);
  expect(file.length).toBe(44 + dataBytes);
  const frames = dataBytes / (2 * channels);
  const left = new Int16Array(frames);
  const right = new Int16Array(frames);
  for (let i = 0; i < frames; i++) {
    left[i] = file.readInt16LE(44 + i * 2 * channels);
    right[i] = file.readInt16LE(44 + i * 2 * channels + (channels - 1) * 2);
  }
  return { channels, rate, frames, left, right };
}

// The power of one frequency in a stretch of samples (Goertzel), scaled by its length.
function power(samples: Int16Array, frequency: number): number {
  const k = 2 * Math.cos((2 * Math.PI * frequency) / RATE);
  let s1 = 0;
  let s2 = 0;
  for (const sample of samples) {
    const s0 = sample + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return (s1 * s1 + s2 * s2 - k * s1 * s2) / samples.length ** 2;
}

const result = (transcript: string) => ({
  type: "Results",
  is_final: true,
  speech_final: true,
  channel: { alternatives: [{ transcript }] },
});

describe("recording in the desktop app", () => {
  const rig = new PulseRig();
  let fakes: Fakes;
  let driver: WebKitDriver | undefined;
  let page: Session | undefined;
  let profile: Profile;

  async function start(): Promise<Session> {
    driver?.stop();
    driver = await WebKitDriver.start(
      profile.env({
        MURVEL_API_BASE_URL: fakes.origin,
        MURVEL_SPEECH_TO_TEXT_URL: `ws://127.0.0.1:${FAKES_PORT}/v1/listen`,
        PULSE_SERVER: rig.server,
      }),
    );
    const session = await driver.newSession(binary);
    await waitFor(
      () => session.execute<boolean>("return document.readyState === 'complete' && !!window.__murvelRecording"),
      "the page with its recording engine",
      // A cold start is slow on a busy machine.
      60_000,
    );
    return session;
  }

  const state = () =>
    page!.execute<{ status: string; segments: Array<{ speaker: string; text: string }>; error: string | null }>(
      "return window.__murvelRecording.state()",
    );
  const recordingsFolder = () => join(profile.root, "data", "com.darnwick.murvel-desktop-app", "local_recordings");

  beforeAll(async () => {
    rig.start();
    fakes = await startFakes(FAKES_PORT);
  });

  afterAll(async () => {
    await page?.close().catch(() => undefined);
    driver?.stop();
    profile?.remove();
    await fakes?.stop();
    rig.stop();
  });

  it("records both sources into one stereo WAV and shows both speakers' live transcript", async () => {
    profile = new Profile();
    // The microphone's stream opens first, the system audio's once its capture runs.
    await fakes.speechScript({ steps: [{ afterFrames: 20, send: result("Testing the microphone") }] });
    await fakes.speechScript({ steps: [{ afterFrames: 20, send: result("Hello from the speakers") }] });
    page = await start();

    await page.evaluate("await window.__murvelRecording.start()");
    await waitFor(async () => (await state()).status === "recording", "the recording state");
    const startedAt = Date.now();
    rig.play(rig.tone(1000, 6), "speakers");
    rig.play(rig.tone(440, 6), "mic_feed");
    const shown = await waitFor(async () => {
      const now = await state();
      const speakers = new Set(now.segments.map((segment) => segment.speaker));
      return speakers.has("You") && speakers.has("Speaker 2") ? now : undefined;
    }, "both speakers in the live transcript");
    expect(shown.segments.map((segment) => `${segment.speaker}: ${segment.text}`).sort()).toEqual([
      "Speaker 2: Hello from the speakers",
      "You: Testing the microphone",
    ]);
    await waitFor(async () => (await page!.execute<string>("return document.body.innerText")).includes("Hello from the speakers"), "the transcript on screen");
    // Two frames later the transcript has been painted.
    await page.evaluate("await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))");
    saveScreenshot("recording-live-transcript", await page.screenshot());
    await new Promise((done) => setTimeout(done, Math.max(0, startedAt + 5000 - Date.now())));

    const recorded = await page.evaluate<RecordingResult>("return await window.__murvelRecording.stop()");
    expect(recorded.mergedAudio.path.startsWith(recordingsFolder())).toBe(true);
    expect(statSync(recorded.mergedAudio.path).size).toBe(recorded.mergedAudio.size);
    const wav = readWav(recorded.mergedAudio.path);
    expect([wav.rate, wav.channels]).toEqual([RATE, 2]);
    expect(Math.abs(wav.frames / RATE - recorded.duration / 1000)).toBeLessThan(0.3);
    expect(wav.left).toEqual(wav.right);

    // Both tones are in the merged audio: find the loudest second and look for each.
    let loudest = 0;
    let at = 0;
    for (let start = 0; start + RATE <= wav.frames; start += RATE / 4) {
      const slice = wav.left.subarray(start, start + RATE);
      const energy = slice.reduce((sum, sample) => sum + Math.abs(sample), 0);
      if (energy > loudest) [loudest, at] = [energy, start];
    }
    const second = wav.left.subarray(at, at + RATE);
    const noise = power(second, 700);
    expect(power(second, 440)).toBeGreaterThan(100 * noise);
    expect(power(second, 1000)).toBeGreaterThan(100 * noise);
    // Each tone is at half scale and the merge averages: about a quarter of full scale each.
    const peak = second.reduce((max, sample) => Math.max(max, Math.abs(sample)), 0);
    expect(peak).toBeGreaterThan(10000);
    expect(peak).toBeLessThan(20000);
    // No spool is left behind.
    expect(existsSync(join(recordingsFolder(), `${recorded.mergedAudio.path.split("/").pop()!.replace(".wav", "")}.spool`))).toBe(false);

    const connections = await fakes.speechConnections();
    expect(connections).toHaveLength(2);
    for (const connection of connections) {
      expect(connection.protocols[0]).toBe("token");
      expect(connection.protocols[1]).toMatch(/^[0-9a-f]{40}$/);
      expect(connection.query.sample_rate).toBe("16000");
      expect(connection.frames.length).toBeGreaterThan(20);
      expect(connection.texts.at(-1)).toBe('{"type":"CloseStream"}');
    }
  }, 180_000);

  it("turns a recording cut short by SIGKILL into a queued local recording at the next start", async () => {
    await page?.close().catch(() => undefined);
    profile?.remove();
    profile = new Profile();
    page = await start();
    await page.evaluate("await window.__murvelRecording.start()");
    await new Promise((done) => setTimeout(done, 20_000));
    const pid = await waitFor(() => findAppPid(profile), "the app's process");
    process.kill(pid, "SIGKILL");
    await waitFor(() => !isRunning(pid), "the killed app to go away");

    page = await start();
    await waitFor(
      async () => (await page!.execute<string>("return document.body.innerText")).includes("interrupted recording was recovered"),
      "the recovery toast",
    );
    const rows = (await page.invoke("plugin:sql|select", {
      db: DB,
      query: `SELECT duration, size, local_audio_path, upload_status, mime_type,
                (SELECT count(*) FROM upload_queue q WHERE q.recording_id = l.id AND q.type = 'upload_audio') AS jobs
              FROM local_recordings l`,
      values: [],
    })) as {
      ok: boolean;
      value: Array<{ duration: number; size: number; local_audio_path: string; upload_status: string; mime_type: string; jobs: number }>;
    };
    expect(rows.ok).toBe(true);
    expect(rows.value).toHaveLength(1);
    const [row] = rows.value;
    expect(row!.duration).toBeGreaterThanOrEqual(15_000);
    expect(row!.upload_status).toBe("queued");
    expect(row!.mime_type).toBe("audio/wav");
    expect(row!.jobs).toBe(1);
    const wav = readWav(row!.local_audio_path);
    expect(wav.frames / RATE).toBeGreaterThanOrEqual(15);
    expect(statSync(row!.local_audio_path).size).toBe(row!.size);
  }, 180_000);
});
