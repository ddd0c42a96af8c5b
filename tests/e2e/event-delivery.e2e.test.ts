import { readFileSync } from "node:fs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { findAppPid, waitFor } from "./harness/app";
import { PulseRig } from "./harness/pulse-rig";
import { startApp, type RunningApp } from "./harness/running-app";

const AUDIO_EVENTS = ["system-audio-data", "mic-audio-data"];
const SATELLITES = ["overlay", "notification", "popup", "auto_record_popup"];

// User and system CPU seconds the process has used so far.
function cpuSeconds(pid: number): number {
  const fields = (readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1] ?? "").split(" ");
  return (Number(fields[11]) + Number(fields[12])) / 100;
}

// Both captures running with five windows open: the audio streams (about a hundred events a
// second each) reach the main page, which listens, and none of the satellites, which do not.
describe("events reach only the windows that listen", () => {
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

  it("gives every audio event to main and none to the satellites", async () => {
    const { page } = app;
    for (const label of SATELLITES) {
      expect(await page.invoke("__test_open_window", { label })).toEqual({ ok: true, value: null });
    }
    await page.evaluate(
      `
      window.__heard = {};
      for (const name of args[0]) {
        window.__heard[name] = 0;
        await window.__SHELL__.invoke("plugin:event|listen", { event: name });
        window.__SHELL__.on(name, () => window.__heard[name]++);
      }
    `,
      AUDIO_EVENTS,
    );
    expect(await page.invoke("start_all_audio_capture")).toEqual({ ok: true, value: null });
    expect((await page.invoke("start_mic_capture")).ok).toBe(true);
    rig.play(rig.tone(1000, 8), "speakers");
    rig.play(rig.tone(440, 8), "mic_feed");
    await waitFor(async () => {
      const heard = await page.execute<Record<string, number>>("return window.__heard");
      return AUDIO_EVENTS.every((name) => (heard[name] ?? 0) >= 50);
    }, "both streams at the main page");

    // The UI process's share of one core while both streams flow, for the record.
    const pid = findAppPid(app.profile)!;
    const before = cpuSeconds(pid);
    await new Promise((done) => setTimeout(done, 4000));
    const share = (cpuSeconds(pid) - before) / 4;
    console.log(`UI process CPU with five windows and both captures: ${(share * 100).toFixed(1)} % of a core`);

    expect(await page.invoke("stop_audio_capture")).toEqual({ ok: true, value: null });
    expect(await page.invoke("stop_mic_capture")).toEqual({ ok: true, value: null });
    // What is still queued reaches the page before the count is taken.
    await new Promise((done) => setTimeout(done, 300));
    const heard = await page.execute<Record<string, number>>("return window.__heard");
    const delivered = await page.invoke("__test_event_deliveries");
    expect(delivered.ok).toBe(true);
    const perWindow = delivered.value as Record<string, Record<string, number> | undefined>;
    for (const name of AUDIO_EVENTS) {
      expect(perWindow.main?.[name]).toBe(heard[name]);
    }
    for (const label of SATELLITES) {
      for (const name of AUDIO_EVENTS) expect(perWindow[label]?.[name] ?? 0).toBe(0);
    }
  });
});
