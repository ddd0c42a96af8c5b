import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { waitFor } from "./harness/app";
import { PulseRig } from "./harness/pulse-rig";
import { startApp, type RunningApp } from "./harness/running-app";

interface Received {
  samples: number;
  events: number;
  malformed: number;
  loudest: number;
}

describe("audio capture in the running app", () => {
  const rig = new PulseRig();
  let app: RunningApp;

  beforeAll(async () => {
    rig.start();
    app = await startApp({ PULSE_SERVER: rig.server });
  });

  afterAll(async () => {
    await app?.stop();
    rig.stop();
  });

  it("delivers the system audio and the microphone to the page as two event streams", async () => {
    const { page } = app;
    await page.evaluate(`
      window.__audio = {};
      for (const name of ["system-audio-data", "mic-audio-data"]) {
        const received = (window.__audio[name] = { samples: 0, events: 0, malformed: 0, loudest: 0 });
        await window.__SHELL__.invoke("plugin:event|listen", { event: name });
        window.__SHELL__.on(name, ({ payload }) => {
          const bytes = Uint8Array.from(atob(payload.data), (c) => c.charCodeAt(0));
          if (bytes.length !== payload.length || payload.sample_rate !== 16000) received.malformed++;
          const pcm = new Int16Array(bytes.buffer, 0, bytes.length / 2);
          for (const sample of pcm) received.loudest = Math.max(received.loudest, Math.abs(sample));
          received.samples += pcm.length;
          received.events++;
        });
      }
    `);
    expect(await page.invoke("start_all_audio_capture")).toEqual({ ok: true, value: null });
    expect(await page.invoke("start_mic_capture")).toEqual({
      ok: true,
      value: { deviceName: "Remapped Monitor of Null Output", usedFallback: false },
    });

    rig.play(rig.tone(1000, 6), "speakers");
    rig.play(rig.tone(440, 6), "mic_feed");
    const received = await waitFor(async () => {
      const now = await page.execute<Record<string, Received>>("return window.__audio");
      const both = Object.values(now).every((stream) => stream.samples >= 32000);
      return both ? now : undefined;
    }, "two seconds of each stream");

    for (const stream of Object.values(received)) {
      expect(stream.malformed).toBe(0);
      // Half-scale tones, well above the silence before them.
      expect(stream.loudest).toBeGreaterThan(8000);
    }
    expect(await page.invoke("stop_audio_capture")).toEqual({ ok: true, value: null });
    expect(await page.invoke("stop_mic_capture")).toEqual({ ok: true, value: null });
    expect(await page.invoke("is_capturing_audio")).toEqual({ ok: true, value: false });
    expect(await page.invoke("is_mic_capturing")).toEqual({ ok: true, value: false });
  });
});
