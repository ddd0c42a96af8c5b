import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { chmodSync, existsSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { binary, Profile, waitFor } from "./harness/app";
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
  const profile = new Profile();
  // WebDriver starts the program; this wrapper keeps its output and exit code for the quit.
  const exitFile = join(profile.root, "exit-code");
  const runLog = join(profile.root, "run.log");
  const wrapper = join(profile.root, "murvel-run");
  let app: RunningApp;

  beforeAll(async () => {
    rig.start();
    writeFileSync(wrapper, `#!/bin/sh\n"${binary}" "$@" >"${runLog}" 2>&1\necho $? >"${exitFile}"\n`);
    chmodSync(wrapper, 0o755);
    app = await startApp({ PULSE_SERVER: rig.server }, [], wrapper, profile);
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

  // Last: it ends the app. Quitting from the tray's menu stops and joins both captures and
  // closes the database before the process ends with 0.
  it("quits from the menu during a capture through the orderly exit", async () => {
    const { page } = app;
    expect(await page.invoke("start_all_audio_capture")).toEqual({ ok: true, value: null });
    expect((await page.invoke("start_mic_capture")).ok).toBe(true);
    await page.invoke("__test_activate_menu_item", { id: "quit_murvel_tray" }).catch(() => undefined);

    await waitFor(() => existsSync(exitFile), "the app to end", 20_000);
    expect(readFileSync(exitFile, "utf8").trim()).toBe("0");
    const log = readFileSync(runLog, "utf8");
    expect(log).toContain("[linux audio] Capture stopped");
    expect(log).toContain("Microphone capture stopped");
    expect(log).not.toMatch(/AddressSanitizer|ThreadSanitizer|terminate called|Aborted/);
  });
});
