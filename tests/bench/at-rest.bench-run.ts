import { afterAll, beforeAll, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { findAppPid, waitFor } from "../e2e/harness/app";
import { PulseRig } from "../e2e/harness/pulse-rig";
import { startApp, type RunningApp } from "../e2e/harness/running-app";
import { cpuShareOver } from "./process-cpu";

// The app's CPU, all its processes together, while a screen is shown and nothing happens: an
// idle screen should cost almost nothing. The reference is the same window on a blank page.
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
// Past the arrival of a screen: its toasts (4 s and their exit) and first loads are over.
const SETTLE_MS = 8_000;
const MEASURE_SECONDS = 10;
const GOAL_PERCENT = 5;

let fakes: Fakes;
let app: RunningApp;
let pid: number;
const rig = new PulseRig();
const figures: [string, number][] = [];

const text = () => app.page.execute<string>("return document.body.innerText");
const click = (label: string) =>
  app.page.execute(
    `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === arguments[0]).click()`,
    label,
  );
// React follows the value setter of the input's prototype, not a plain assignment.
const type = (selector: string, value: string) =>
  app.page.execute(
    `const input = document.querySelector(arguments[0]);
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, arguments[1]);
     input.dispatchEvent(new Event("input", { bubbles: true }));`,
    selector,
    value,
  );

async function measure(screen: string) {
  await new Promise((done) => setTimeout(done, SETTLE_MS));
  figures.push([screen, await cpuShareOver(pid, MEASURE_SECONDS)]);
}

beforeAll(async () => {
  rig.start();
  fakes = await startFakes(FAKES_PORT);
  app = await startApp({ MURVEL_API_BASE_URL: fakes.origin, PULSE_SERVER: rig.server });
  pid = (await waitFor(() => findAppPid(app.profile), "the app's process"))!;
});

afterAll(async () => {
  await app?.stop();
  await fakes?.stop();
  rig.stop();
  const reference = figures.find(([screen]) => screen === "blank page")?.[1] ?? 0;
  const lines = figures.map(
    ([screen, percent]) =>
      `  ${screen.padEnd(12)} ${percent.toFixed(1).padStart(6)} % of one core` +
      (screen === "blank page" || reference <= 0
        ? ""
        : `   (${(percent / reference).toFixed(1)} x the blank page; goal < ${GOAL_PERCENT} %)`),
  );
  console.log(
    [`CPU at rest over ${MEASURE_SECONDS} s, the app and its web processes:`, ...lines].join("\n"),
  );
});

it("measures the login, onboarding and main screens at rest, and a blank page", async () => {
  await waitFor(async () => (await text()).includes("Say hello to Murvel"), "the login page");
  await measure("login");

  const email = "bench@example.com";
  await click("Via Email");
  await waitFor(async () => (await text()).includes("Enter your email"), "the address stage");
  await type('input[type="email"]', email);
  await click("Send Code");
  await waitFor(async () => (await text()).includes("Enter OTP"), "the code stage");
  await type('input[aria-label^="Digit"]', await fakes.code(email));
  await waitFor(
    async () => (await text()).includes("Let's set things up for you!"),
    "the onboarding page",
  );
  await measure("onboarding");

  await waitFor(
    () =>
      app.page.execute<boolean>(
        `const b = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Awesome! Go next.");
         return !!b && !b.disabled;`,
      ),
    "the microphone allowed",
  );
  await click("Awesome! Go next.");
  await waitFor(async () => (await text()).includes("Ask Murvel"), "the main page");
  await measure("main");

  await app.page.navigate("about:blank");
  await measure("blank page");
  expect(figures).toHaveLength(4);
});
