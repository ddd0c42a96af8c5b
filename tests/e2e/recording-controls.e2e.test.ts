import { execFileSync } from "node:child_process";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { saveScreenshot, waitFor } from "./harness/app";
import { PulseRig } from "./harness/pulse-rig";
import { signInToMainPage } from "./harness/sign-in";
import { startApp, type RunningApp } from "./harness/running-app";
import type { Session } from "./harness/webdriver";

// This file's own stand-ins' port (harness/file-setup.ts); the front end's test build has the
// recording test hook and a stand-in speech-to-text key (see the Makefile).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const DB = "sqlite:murvel.db";
// The rig's own microphone, as PulseAudio describes it.
const RIG_MIC = "Remapped Monitor of Null Output";
const USB_MIC = "USB Conference Mic";

interface RecordingState {
  status: string;
  panelMode: string;
  inputDevice: { id: string; name: string } | null;
  inputDeviceSelectionMode: string;
}

describe("the recording controls in the desktop app", () => {
  const rig = new PulseRig();
  let fakes: Fakes;
  let app: RunningApp | undefined;
  let page: Session;
  let usbModule = "";

  const text = () => page.execute<string>("return document.body.innerText");
  const state = () => page.execute<RecordingState>("return window.__murvelRecording.state()");
  const pactl = (...args: string[]) =>
    execFileSync("pactl", args, { env: rig.env(), encoding: "utf8" }).trim();
  const pickerTitle = () =>
    page.execute<string | null>(
      `return document.querySelector("header button[title^='Microphone: ']")?.title ?? null`,
    );
  const clickHeaderButton = (label: string) =>
    page.execute<boolean>(
      `const b = [...document.querySelectorAll("header button")].find((b) => b.textContent.trim() === ${JSON.stringify(label)});
       if (b) b.click();
       return !!b;`,
    );
  const painted = () =>
    page.evaluate(
      "await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))",
    );

  beforeAll(async () => {
    rig.start();
    fakes = await startFakes(FAKES_PORT);
    app = await startApp({
      MURVEL_API_BASE_URL: fakes.origin,
      MURVEL_SPEECH_TO_TEXT_URL: `ws://127.0.0.1:${FAKES_PORT}/v1/listen`,
      PULSE_SERVER: rig.server,
    });
    page = app.page;
    await signInToMainPage(page, app.profile, fakes);
  });

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
    rig.stop();
  });

  it("switches to a USB microphone that is plugged in while idle, and back when it goes", async () => {
    // The main page lists the microphones once the microphone counts as granted.
    await waitFor(
      async () => (await pickerTitle()) === `Microphone: ${RIG_MIC}`,
      "the rig's microphone picked",
    );
    expect((await state()).inputDeviceSelectionMode).toBe("auto");

    usbModule = pactl(
      "load-module",
      "module-remap-source",
      "source_name=usb_mic",
      "master=mic_feed.monitor",
      `source_properties='device.description="${USB_MIC}"'`,
    );
    await waitFor(
      async () => (await pickerTitle()) === `Microphone: ${USB_MIC}`,
      "the switch to the USB microphone",
    );
    const shown = await text();
    expect(shown).toContain(`${USB_MIC} connected`);
    expect(shown).toContain(`Switched to ${USB_MIC}`);
    expect((await state()).inputDevice?.name).toBe(USB_MIC);

    expect(
      await page.execute<string>(
        `return document.querySelector("header button[title^='Microphone: ']").textContent`,
      ),
    ).toBe("USB Conferenc...");
    await page.execute(`document.querySelector("header button[title^='Microphone: ']").click()`);
    await waitFor(
      () =>
        page.execute<boolean>(
          `return !!document.querySelector("[data-testid='input-device-menu']")`,
        ),
      "the picker's menu",
    );
    const menu = await page.execute<string>(
      `return document.querySelector("[data-testid='input-device-menu']").textContent`,
    );
    expect(menu).toContain("Input Device");
    expect(menu).toContain(RIG_MIC);
    expect(menu).toContain("Auto-selecting best microphone");
    await painted();
    saveScreenshot("recording-input-device-picker", await page.screenshot());
    await page.execute(`document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" }))`);

    pactl("unload-module", usbModule);
    await waitFor(
      async () => (await pickerTitle()) === `Microphone: ${RIG_MIC}`,
      "the switch back",
    );
    expect(await text()).toContain(`${USB_MIC} disconnected`);
    expect((await state()).inputDeviceSelectionMode).toBe("auto");
  });

  it("shows the recording in the title bar and the pill, and the title bar's Stop ends it", async () => {
    const microphone = (await state()).inputDevice!.id;
    await page.evaluate(`await window.__murvelRecording.start(${JSON.stringify(microphone)})`);
    await waitFor(async () => (await state()).status === "recording", "the recording");
    rig.play(rig.tone(440, 10), "mic_feed");
    // While it runs, the picker gives way to the recording's controls.
    await waitFor(
      async () => (await pickerTitle()) === null && (await text()).includes("Stop"),
      "the title bar's controls",
    );
    await painted();
    saveScreenshot("recording-panel-expanded", await page.screenshot());

    expect(await clickHeaderButton("Pause")).toBe(true);
    await waitFor(async () => (await state()).status === "paused", "the pause");
    await waitFor(
      async () => (await clickHeaderButton("Resume")) && (await state()).status === "recording",
      "the resume",
    );
    await painted();
    saveScreenshot("recording-title-bar", await page.screenshot());

    await page.execute(`window.__murvelRecording.setPanelMode("minimized")`);
    await waitFor(
      () =>
        page.execute<boolean>(
          `return /\\d\\d:\\d\\d/.test(document.querySelector("[data-testid='recording-pill']")?.innerText ?? "")`,
        ),
      "the pill",
    );
    await new Promise((done) => setTimeout(done, 1500));
    saveScreenshot("recording-pill", await page.screenshot());
    // Clicking the pill brings the recording back.
    await page.execute(`document.querySelector("[data-testid='recording-pill']").click()`);
    await waitFor(async () => (await state()).panelMode === "expanded", "the expanded recording");

    expect(await clickHeaderButton("Stop")).toBe(true);
    await waitFor(async () => (await state()).status === "idle", "the end of the recording");
    await waitFor(
      async () => (await text()).includes("Recording saved - uploading in background"),
      "the hand-off",
    );
    const rows = (await page.invoke("plugin:sql|select", {
      db: DB,
      query: "SELECT user_id, mime_type FROM local_recordings",
      values: [],
    })) as { ok: boolean; value: Array<{ user_id: string; mime_type: string }> };
    expect(rows.value).toHaveLength(1);
    expect(rows.value[0]!.mime_type).toBe("audio/wav");
    await waitFor(async () => (await pickerTitle()) !== null, "the picker back in the title bar");
  });
});
