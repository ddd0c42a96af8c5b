import { afterAll, beforeAll, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { findAppPid, waitFor } from "../e2e/harness/app";
import { PulseRig } from "../e2e/harness/pulse-rig";
import { startApp } from "../e2e/harness/running-app";
import { signInToMainPage } from "../e2e/harness/sign-in";
import { endProcess } from "./end-process";
import { treePssKb } from "./process-memory";

// What the hidden prompt window costs: the app's proportional memory (UI process and the
// processes it started) on the main page once meeting detection has built the prompt window,
// hidden, beside the same with detection switched off, so no prompt window exists. Fresh
// profiles, alternating, each measured after the app has settled.
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const ROUNDS = 2;
const SETTLE_MS = 5_000;
const SLOW = 60_000;

type Variant = "with" | "without";
const samples: Record<Variant, { ui: number; web: number }[]> = { with: [], without: [] };
let fakes: Fakes;
// Detection starts only once the microphone is granted: the app needs a sound server.
const rig = new PulseRig();

async function measure(variant: Variant): Promise<void> {
  const app = await startApp({ MURVEL_API_BASE_URL: fakes.origin, PULSE_SERVER: rig.server });
  let pid: number | undefined;
  try {
    // The setting is read once, when the page starts: reload to have it read.
    if (variant === "without") {
      await app.page.execute(`localStorage.setItem("murvel-meeting-detection-enabled", "false");
        window.__beforeReload = true; location.reload();`);
      await waitFor(
        () =>
          app.page
            .execute<boolean>(
              "return !window.__beforeReload && document.readyState === 'complete' && !!window.__SHELL__",
            )
            .catch(() => false),
        "the reloaded page",
        SLOW,
      );
    }
    await signInToMainPage(app.page, app.profile, fakes, SLOW);
    const main = (await app.page.windowHandles())[0]!;
    const hasPrompt = async () => {
      let found = false;
      for (const handle of await app.page.windowHandles()) {
        await app.page.switchToWindow(handle);
        const label = await app.page
          .execute<string | null>("return window.__SHELL__ ? window.__SHELL__.label : null")
          .catch(() => null);
        found ||= label === "notification";
      }
      await app.page.switchToWindow(main);
      return found;
    };
    if (variant === "with") await waitFor(hasPrompt, "the prompt window", SLOW);
    await new Promise((done) => setTimeout(done, SETTLE_MS));
    if (variant === "without" && (await hasPrompt()))
      throw new Error("the prompt window exists with meeting detection switched off");
    pid = await waitFor(() => findAppPid(app.profile), "the app's process");
    samples[variant].push(treePssKb(pid));
  } finally {
    await app.stop();
    if (pid !== undefined) await endProcess(pid);
  }
}

beforeAll(async () => {
  rig.start();
  fakes = await startFakes(FAKES_PORT);
});

afterAll(async () => {
  await fakes?.stop();
  rig.stop();
  if (samples.with.length === 0 || samples.with.length !== samples.without.length) return;
  const median = (values: number[]) =>
    [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
  const of = (variant: Variant, pick: (s: { ui: number; web: number }) => number) =>
    median(samples[variant].map(pick));
  const mb = (kb: number) => (kb / 1024).toFixed(0).padStart(5);
  const rows: [string, (s: { ui: number; web: number }) => number][] = [
    ["UI process  ", (s) => s.ui],
    ["web, network", (s) => s.web],
    ["together    ", (s) => s.ui + s.web],
  ];
  console.log(
    [
      `PSS on the main page, median of ${ROUNDS} fresh starts (detection off, no prompt window = reference):`,
      ...rows.map(([name, pick]) => {
        const withPrompt = of("with", pick);
        const without = of("without", pick);
        return `  ${name}  hidden prompt ${mb(withPrompt)} MB   none ${mb(without)} MB   ratio ${(withPrompt / without).toFixed(2)}   (${withPrompt >= without ? "+" : "-"}${mb(Math.abs(withPrompt - without)).trim()} MB)`;
      }),
    ].join("\n"),
  );
});

it("PSS with the hidden prompt window beside without it", async () => {
  for (let round = 0; round < ROUNDS; round++) {
    await measure("without");
    await measure("with");
  }
}, 600_000);
