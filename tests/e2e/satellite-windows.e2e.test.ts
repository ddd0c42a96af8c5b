import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { saveScreenshot, waitFor } from "./harness/app";
import { startCompositor, type Compositor } from "./harness/compositor";
import { startDisplay, x11, type Display } from "./harness/display";
import { PulseRig } from "./harness/pulse-rig";
import { startApp, type RunningApp } from "./harness/running-app";
import { signInToMainPage } from "./harness/sign-in";
import type { Session } from "./harness/webdriver";

// The test build points at the stand-ins on this port and carries the recording test hook
// and the stand-in meeting detector (opted into per run below).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const SCREEN = "1920x1080";
const SLOW = 45_000;

const result = (transcript: string) => ({
  type: "Results",
  is_final: true,
  speech_final: true,
  channel: { alternatives: [{ transcript }] },
});

interface RecordingState {
  status: string;
  pendingRecordings: unknown[];
}

describe("the satellite windows in the desktop app", () => {
  const rig = new PulseRig();
  let display: Display;
  let compositor: Compositor | undefined;
  let fakes: Fakes;
  let app: RunningApp;
  let page: Session;
  let uid = "";
  let mainHandle = "";

  // The app's top-level X windows: id, geometry and whether they are on screen.
  const appWindows = () =>
    x11(display, "xwininfo", ["-root", "-children"])
      .split("\n")
      .filter((line) => line.includes('("Murvel" "Murvel")'))
      .map((line) => {
        const [, id, width, height, x, y] = /(0x[0-9a-f]+).*?(\d+)x(\d+)\+(-?\d+)\+(-?\d+)/.exec(
          line,
        )!;
        const state = x11(display, "xwininfo", ["-id", id!]);
        return {
          id: id!,
          width: +width!,
          height: +height!,
          x: +x!,
          y: +y!,
          mapped: state.includes("Map State: IsViewable"),
          absolute: /Absolute upper-left X:\s+(-?\d+)[\s\S]*Absolute upper-left Y:\s+(-?\d+)/
            .exec(state)!
            .slice(1)
            .map(Number),
        };
      });
  const mapped = () => appWindows().filter((window) => window.mapped);

  async function labels(): Promise<Map<string, string>> {
    const found = new Map<string, string>();
    for (const handle of await page.windowHandles()) {
      await page.switchToWindow(handle);
      const label = await page
        .execute<string | null>("return window.__SHELL__ ? window.__SHELL__.label : null")
        .catch(() => null);
      if (label) found.set(label, handle);
    }
    await page.switchToWindow(mainHandle);
    return found;
  }

  async function inWindow(label: string): Promise<void> {
    const handle = await waitFor(
      async () => (await labels()).get(label),
      `the ${label} window`,
      SLOW,
    );
    await page.switchToWindow(handle);
  }

  const inMain = () => page.switchToWindow(mainHandle);
  const state = () => page.execute<RecordingState>("return window.__murvelRecording.state()");
  const text = () => page.execute<string>("return document.body.innerText");
  const painted = () =>
    page.evaluate(
      "await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))",
    );
  const clickButton = (name: string) =>
    page.execute<boolean>(
      `const b = [...document.querySelectorAll("button")].find((b) =>
         b.getAttribute("aria-label") === arguments[0] || b.textContent.trim() === arguments[0]);
       if (b) b.click();
       return !!b;`,
      name,
    );

  beforeAll(async () => {
    display = await startDisplay(SCREEN);
    // The screenshots show the windows' transparent parts as they look on a desktop.
    compositor = await startCompositor(display);
    rig.start();
    fakes = await startFakes(FAKES_PORT);
    app = await startApp({
      DISPLAY: display.name,
      MURVEL_API_BASE_URL: fakes.origin,
      MURVEL_SPEECH_TO_TEXT_URL: `ws://127.0.0.1:${FAKES_PORT}/v1/listen`,
      PULSE_SERVER: rig.server,
    });
    page = app.page;
    mainHandle = (await page.windowHandles())[0]!;
    uid = await signInToMainPage(page, app.profile, fakes, SLOW);
  }, 120_000);

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
    rig.stop();
    compositor?.stop();
    display?.stop();
  });

  it("without a detector that reports, keeps only the main window on screen", async () => {
    // The start attempt builds the prompt window, hidden, and fails on this platform.
    await inWindow("notification");
    await inMain();
    expect(mapped()).toHaveLength(1);
    // Its page's own countdown ends quietly: still nothing else on screen.
    await inWindow("notification");
    await waitFor(
      () =>
        page.execute<boolean>(
          "return document.querySelector('[data-testid=countdown-bar]')?.style.width === '0%'",
        ),
      "the hidden prompt's countdown run out",
      SLOW,
    );
    await inMain();
    expect(mapped()).toHaveLength(1);
    expect((await labels()).has("overlay")).toBe(false);
  }, 60_000);

  it("shows the live transcript in the overlay, paused and not", async () => {
    await fakes.speechScript({
      steps: [{ afterFrames: 20, send: result("Testing the overlay transcript") }],
    });
    await fakes.speechScript({ steps: [] });
    await waitFor(() => clickButton("Start Recording"), "the Start Recording button", SLOW);
    await waitFor(async () => (await state()).status === "recording", "the recording", SLOW);
    rig.play(rig.tone(440, 6), "mic_feed");

    await inWindow("overlay");
    await waitFor(
      () => page.execute<boolean>("return !!document.querySelector('[data-testid=overlay-pill]')"),
      "the pill",
      SLOW,
    );
    await painted();
    saveScreenshot("overlay-pill", await page.screenshot());

    await clickButton("Show transcript");
    await waitFor(
      async () => (await text()).includes("Testing the overlay transcript"),
      "the live transcript in the overlay",
      SLOW,
    );
    expect(await text()).toContain("You");
    await painted();
    saveScreenshot("overlay-transcript", await page.screenshot());

    await clickButton("Pause");
    await waitFor(
      () =>
        page.execute<boolean>(
          "return document.querySelector('[data-testid=overlay-waveform]').dataset.paused === 'true'",
        ),
      "the paused overlay",
      SLOW,
    );
    await painted();
    saveScreenshot("overlay-paused", await page.screenshot());
    await inMain();
    expect((await state()).status).toBe("paused");
    await inWindow("overlay");
    await clickButton("Resume");
    await inMain();
    await waitFor(async () => (await state()).status === "recording", "the resumed recording");
  }, 120_000);

  it("hands the recording off when the overlay's Stop is pressed off the main page", async () => {
    await inMain();
    await page.execute(`location.hash = "#/app/recordings/not-on-the-main-page"`);
    await waitFor(async () => !(await text()).includes("Start Recording"), "the recording page");
    await inWindow("overlay");
    await clickButton("Stop");
    await inMain();
    await waitFor(
      async () => {
        const now = await state();
        return now.status === "idle" && now.pendingRecordings.length === 1;
      },
      "the hand-off",
      SLOW,
    );
    await waitFor(async () => !(await labels()).has("overlay"), "the overlay closed", SLOW);
  }, 90_000);

  it("with the stand-in detector: prompt, start, hidden main; automatic recording with its notice, ended by the meeting", async () => {
    await inMain();
    await page.execute(`localStorage.setItem("murvel-test-meeting-detector", "scripted");
      location.hash = "#/app"; location.reload();`);
    await waitFor(
      () => page.execute<boolean>("return !!window.__murvelMeetingDetector?.isRunning()"),
      "the stand-in detector running",
      SLOW,
    );
    // Quiet time after the last stop has passed long ago; the meeting is offered.
    await page.execute(
      `window.__murvelMeetingDetector.detect({ platform: "zoom", platform_display_name: "Zoom",
         title: "", url: "https://zoom.us/j/7", source: "test" })`,
    );
    await inWindow("notification");
    await waitFor(async () => (await text()).includes("Meeting detected"), "the prompt", SLOW);
    await painted();
    saveScreenshot("recording-prompt", await page.screenshot());
    const start = await page.findElement("[data-testid=recording-prompt] button:last-of-type");
    await page.click(start);

    await inMain();
    await waitFor(
      async () => (await state()).status === "recording",
      "the prompted recording",
      SLOW,
    );
    await inWindow("overlay");
    await waitFor(() => mapped().length >= 1 && !mainMapped(), "the main window hidden", SLOW);

    // Automatic recording from here on: the setting is read when the page starts.
    await inMain();
    await page.evaluate(`await window.__murvelRecording.stopAndUpload(arguments[0])`, uid);
    // The old page's detector runs until the reload lands: the mark tells the pages apart.
    await page.execute(`localStorage.setItem("murvel-meeting-auto-record-enabled", "true");
      window.__beforeReload = true; location.reload();`);
    await waitFor(
      () =>
        page
          .execute<boolean>(
            "return !window.__beforeReload && !!window.__murvelMeetingDetector?.isRunning()",
          )
          .catch(() => false),
      "the detector after the reload",
      SLOW,
    );
    const uploadsBefore = (await fakes.storageUploads()).filter((u) => u.complete).length;
    await page.execute(
      `window.__murvelMeetingDetector.detect({ platform: "google_meet",
         platform_display_name: "Google Meet", title: "", url: "https://meet.google.com/x", source: "test" })`,
    );
    await inWindow("auto_record_popup");
    const shownAt = Date.now();
    await waitFor(async () => (await text()).includes("Google Meet"), "the notice's text", SLOW);
    const notice = await waitFor(
      () => appWindows().find((w) => w.mapped && w.width === 378),
      "the notice on screen",
    );
    expect(notice.absolute).toEqual([1542, 20]);
    await painted();
    // The screen's pixels: the rounded corners over what lies beneath, as the compositor blends them.
    saveScreenshot("auto-record-popup", await page.screenshot());
    await inMain();
    await waitFor(async () => !(await labels()).has("auto_record_popup"), "the notice gone", SLOW);
    // Five seconds of countdown, and the close; generous for a loaded machine.
    expect(Date.now() - shownAt).toBeLessThan(15_000);
    expect((await state()).status).toBe("recording");

    await page.execute("window.__murvelMeetingDetector.end()");
    await waitFor(async () => (await state()).status === "idle", "the automatic stop", SLOW);
    await waitFor(
      async () => (await fakes.storageUploads()).filter((u) => u.complete).length > uploadsBefore,
      "the meeting's upload",
      SLOW,
    );
  }, 240_000);

  function mainMapped(): boolean {
    return appWindows().some((w) => w.mapped && w.width > 1000);
  }
});
